// A catalogue's JSON file, read with every fault naming its file and field.
#pragma once

#include "foundation/hub/Currency.h"
#include "platform/Json.h"

#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <utility>

namespace palomir {

/// The parsed document of one content file. Every read that finds a missing member, a value of
/// the wrong kind or a value out of its set throws `std::runtime_error` with "file: field why",
/// so that a broken catalogue says where it is broken. Main thread or loader thread alike.
class CatalogueFile {
public:
    /// Reads and parses the file at `path`; throws when it is missing or is not JSON.
    static CatalogueFile Load(const std::string& path);
    /// Parses `text`, naming faults after `name`; throws when it is not JSON.
    CatalogueFile(const std::string& text, std::string name);
    CatalogueFile(CatalogueFile&&) noexcept;
    ~CatalogueFile();

    const Json& Root() const { return *root; }
    /// The list under `key` at the top of the document; throws unless it is one.
    const Json& List(const char* key) const;
    /// Throws "file: field why".
    [[noreturn]] void Fail(const std::string& field, const std::string& why) const;
    /// `entry`'s member `key`, where `where` names `entry` (empty for the top of the document);
    /// throws when `entry` is no object or has no such member.
    const Json& Member(const Json& entry, const char* key, const std::string& where) const;
    /// `entry`'s member `key`; throws unless it is a list.
    const Json& ListOf(const Json& entry, const char* key, const std::string& where) const;
    /// `entry`'s member `key`; throws when it is missing or of another kind. Defined for bool,
    /// int, float, std::string and std::vector<int>.
    template<class T>
    T Read(const Json& entry, const char* key, const std::string& where) const;
    /// `entry`'s member `key` as a text that is not empty.
    std::string Text(const Json& entry, const char* key, const std::string& where) const;
    /// `entry`'s member `key` as a whole number (one written with a fraction is refused) of at
    /// least `min`.
    int Whole(const Json& entry, const char* key, const std::string& where,
              int min = std::numeric_limits<int>::min()) const;
    /// The same, or `fallback` when `entry` leaves the member out.
    int WholeOr(const Json& entry, const char* key, const std::string& where, int min,
                int fallback) const;
    /// `entry`'s member `key` as two whole numbers, the first below the second: a draw in
    /// [first, second).
    std::pair<int, int> Range(const Json& entry, const char* key, const std::string& where) const;
    /// `entry`'s member `key` as one of the `allowed` currencies, by name ("Coin", "Ads").
    Currency CurrencyOf(const Json& entry, const char* key, const std::string& where,
                        std::initializer_list<Currency> allowed) const;

    /// `where`.`key`, or `key` alone at the top of the document.
    static std::string Field(const std::string& where, const char* key);

private:
    std::string name;
    std::unique_ptr<Json> root;
};

} // namespace palomir
