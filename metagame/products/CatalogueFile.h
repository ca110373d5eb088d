// A catalogue's JSON file, read with every fault naming its file and field.
#pragma once

#include "foundation/hub/Currency.h"
#include "platform/Json.h"

#include <initializer_list>
#include <memory>
#include <string>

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
    /// `entry`'s member `key`, where `where` names `entry`; throws when it is missing or of
    /// another kind. Defined for bool, int, float, std::string and std::vector<int>.
    template<class T>
    T Read(const Json& entry, const char* key, const std::string& where) const;
    /// `entry`'s member `key` as one of the `allowed` currencies, by name ("Coin", "Ads").
    Currency CurrencyOf(const Json& entry, const char* key, const std::string& where,
                        std::initializer_list<Currency> allowed) const;

private:
    std::string name;
    std::unique_ptr<Json> root;
};

} // namespace palomir
