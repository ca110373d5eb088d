/*
 * Reads typed fields out of a JSON content file and turns each mistake it detects into a
 * std::runtime_error that names the file and the field. The constructor parses the text and
 * insists on an object at the top. The readers go through Member to find a value, check its kind
 * and range, and report through Fail. `where` is the path of the entry being read and serves only
 * the messages.
 */
#include "metagame/products/CatalogueFile.h"

#include "platform/Files.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace palomir {
namespace {

// The names content files give the currencies, in the order of `Currency`.
constexpr std::array CURRENCY_NAMES{"Coin", "Gem", "Exp", "Ticket", "Ads"};

// Joins the names for a message: three currencies give "Coin, Gem or Ticket", two give "Coin or
// Gem", one stands alone.
std::string NamesOf(std::initializer_list<Currency> allowed)
{
    std::string names;
    size_t index = 0;
    for (const Currency currency : allowed) {
        if (index > 0) {
            names += index + 1 == allowed.size() ? " or " : ", ";
        }
        names += CURRENCY_NAMES[static_cast<size_t>(currency)];
        ++index;
    }
    return names;
}

} // namespace

CatalogueFile CatalogueFile::Load(const std::string& path)
{
    const auto text = Files::ReadText(path);
    if (!text) {
        throw std::runtime_error(path + " does not exist");
    }
    return CatalogueFile(*text, path);
}

CatalogueFile::CatalogueFile(const std::string& text, std::string name)
    : name(std::move(name)), root(std::make_unique<Json>())
{
    std::string error;
    if (!JsonText::Parse(text, *root, &error)) {
        // `this->name` is needed, as the parameter of the same name has been moved from and hides
        // the member.
        throw std::runtime_error(this->name + ": " + error);
    }
    if (!root->is_object()) {
        Fail("the file", "is not an object");
    }
}

// Defaulted here, where Json is a complete type, as destroying the unique_ptr requires. A move
// hands over the same Json, so references returned earlier stay valid while the new owner lives.
CatalogueFile::CatalogueFile(CatalogueFile&&) noexcept = default;
CatalogueFile::~CatalogueFile() = default;

// Looks at the top level only; ListOf serves nested entries. A missing key and a value of another
// kind give the same message, while an empty list is accepted.
const Json& CatalogueFile::List(const char* key) const
{
    const auto found = root->find(key);
    if (found == root->end() || !found->is_array()) {
        Fail(key, "is not a list");
    }
    return *found;
}

// Always throws. Readers such as Member and CurrencyOf rely on that, having no return after the
// call.
void CatalogueFile::Fail(const std::string& field, const std::string& why) const
{
    throw std::runtime_error(fmt::format("{}: {} {}", name, field, why));
}

const Json& CatalogueFile::Member(const Json& entry, const char* key,
                                  const std::string& where) const
{
    // Tested first, so that an entry of the wrong kind is reported itself and not as a missing
    // field.
    if (!entry.is_object()) {
        Fail(where.empty() ? "the file" : where, "is not an object");
    }
    const auto found = entry.find(key);
    if (found == entry.end()) {
        Fail(Field(where, key), "is missing");
    }
    return *found;
}

const Json& CatalogueFile::ListOf(const Json& entry, const char* key,
                                  const std::string& where) const
{
    const Json& value = Member(entry, key, where);
    if (!value.is_array()) {
        Fail(Field(where, key), "is not a list");
    }
    return value;
}

template<class T>
T CatalogueFile::Read(const Json& entry, const char* key, const std::string& where) const
{
    const Json& value = Member(entry, key, where);
    try {
        // The library converts between kinds of number, so 2.7 read as int gives 2; Whole is the
        // strict reader. Only a value it cannot convert, such as a text for a number, ends in the
        // catch.
        return value.get<T>();
    } catch (const Json::exception&) {
        Fail(Field(where, key), "has the wrong kind");
    }
}

std::string CatalogueFile::Text(const Json& entry, const char* key, const std::string& where) const
{
    const Json& value = Member(entry, key, where);
    // The kind is tested before get_ref, which throws on anything but a string. An empty text is
    // refused as well.
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        Fail(Field(where, key), "is not a text");
    }
    return value.get<std::string>();
}

int CatalogueFile::Whole(const Json& entry, const char* key, const std::string& where,
                         int min) const
{
    const Json& value = Member(entry, key, where);
    // Compared as 64 bits, so 3000000000 is refused instead of wrapping when narrowed to int. A
    // value written as 4.0 is refused too, since JSON parsing makes it a floating-point number.
    if (!value.is_number_integer() || value.get<int64_t>() < min ||
        value.get<int64_t>() > std::numeric_limits<int>::max()) {
        Fail(Field(where, key), min == std::numeric_limits<int>::min()
                                    ? "is not a whole number"
                                    : fmt::format("is not a whole number of at least {}", min));
    }
    return value.get<int>();
}

int CatalogueFile::WholeOr(const Json& entry, const char* key, const std::string& where, int min,
                           int fallback) const
{
    // Only an absent key yields the fallback, which is not checked against `min`. A wrong value
    // still fails, and an entry that is no object goes on to Whole, which reports it.
    if (entry.is_object() && !entry.contains(key)) {
        return fallback;
    }
    return Whole(entry, key, where, min);
}

std::pair<int, int> CatalogueFile::Range(const Json& entry, const char* key,
                                         const std::string& where) const
{
    const Json& value = Member(entry, key, where);
    // The size is tested before the elements are touched. [2, 5] gives the pair 2 and 5; [3, 3]
    // fails, as the first must be strictly lower.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer() || value[0].get<int>() >= value[1].get<int>()) {
        Fail(Field(where, key), "is not two whole numbers, the first below the second");
    }
    return {value[0].get<int>(), value[1].get<int>()};
}

std::string CatalogueFile::Field(const std::string& where, const char* key)
{
    // "mounts[2]" and "price" give "mounts[2].price"; at the top level the key stands alone.
    return where.empty() ? std::string(key) : where + "." + key;
}

// The template's body is in this source file, so other files can link only against the types
// listed here; a new type needs its own line.
template bool CatalogueFile::Read<bool>(const Json&, const char*, const std::string&) const;
template int CatalogueFile::Read<int>(const Json&, const char*, const std::string&) const;
template float CatalogueFile::Read<float>(const Json&, const char*, const std::string&) const;
template std::string CatalogueFile::Read<std::string>(const Json&, const char*,
                                                      const std::string&) const;
template std::vector<int> CatalogueFile::Read<std::vector<int>>(const Json&, const char*,
                                                                const std::string&) const;

Currency CatalogueFile::CurrencyOf(const Json& entry, const char* key, const std::string& where,
                                   std::initializer_list<Currency> allowed) const
{
    const auto text = Read<std::string>(entry, key, where);
    // The match is exact, including case, and limited to `allowed`: with Coin and Gem allowed,
    // "Ticket" fails with "is not Coin or Gem" although it names a currency.
    for (const Currency currency : allowed) {
        if (text == CURRENCY_NAMES[static_cast<size_t>(currency)]) {
            return currency;
        }
    }
    Fail(where + "." + key, "is not " + NamesOf(allowed));
}

} // namespace palomir
