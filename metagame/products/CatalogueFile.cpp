#include "metagame/products/CatalogueFile.h"

#include "platform/Files.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

namespace palomir {
namespace {

// The names content files give the currencies, in the order of `Currency`.
constexpr std::array CURRENCY_NAMES{"Coin", "Gem", "Exp", "Ticket", "Ads"};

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
        throw std::runtime_error(this->name + ": " + error);
    }
    if (!root->is_object()) {
        Fail("the file", "is not an object");
    }
}

CatalogueFile::CatalogueFile(CatalogueFile&&) noexcept = default;
CatalogueFile::~CatalogueFile() = default;

const Json& CatalogueFile::List(const char* key) const
{
    const auto found = root->find(key);
    if (found == root->end() || !found->is_array()) {
        Fail(key, "is not a list");
    }
    return *found;
}

void CatalogueFile::Fail(const std::string& field, const std::string& why) const
{
    throw std::runtime_error(fmt::format("{}: {} {}", name, field, why));
}

template<class T>
T CatalogueFile::Read(const Json& entry, const char* key, const std::string& where) const
{
    if (!entry.is_object()) {
        Fail(where, "is not an object");
    }
    const auto found = entry.find(key);
    if (found == entry.end()) {
        Fail(where + "." + key, "is missing");
    }
    try {
        return found->get<T>();
    } catch (const Json::exception&) {
        Fail(where + "." + key, "has the wrong kind");
    }
}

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
    for (const Currency currency : allowed) {
        if (text == CURRENCY_NAMES[static_cast<size_t>(currency)]) {
            return currency;
        }
    }
    Fail(where + "." + key, "is not " + NamesOf(allowed));
}

} // namespace palomir
