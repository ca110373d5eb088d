/*
 * Turns the catalogue's JSON text and the baked blueprint files into the list of built-in entries.
 * `LoadFiles` reads the text and passes `Load` a function that fetches a baked file by key; `Load`
 * then checks and adds the entries in file order. The first bad value ends the load with a
 * `ContentError` naming the file and the field, so a caller gets a whole catalogue or none.
 */
#include "blueprints/catalogue/BuiltinCatalogueLoader.h"

#include "blueprints/catalogue/BuiltinBlueprintDefine.h"
#include "blueprints/model/BluePrint.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "voxel/palette/ContentError.h"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

namespace palomir {

namespace {

using C = BluePrint::Category;

// The spellings the catalogue file must use, matched exactly, case included. Keep the array's
// length equal to its rows: spare places would hold null names, which `CategoryFlag` would compare
// with.
constexpr std::array<std::pair<const char*, int32_t>, 26> CATEGORY_NAMES = {{
    {"Small", C::Small},
    {"Medium", C::Medium},
    {"Large", C::Large},
    {"Stone", C::Stone},
    {"Wood", C::Wood},
    {"Water", C::Water},
    {"Famous", C::Famous},
    {"Basic", C::Basic},
    {"Entertainment", C::Entertainment},
    {"Education", C::Education},
    {"Housing", C::Housing},
    {"Market", C::Market},
    {"Stadium", C::Stadium},
    {"Goverment", C::Goverment},
    {"Arena", C::Arena},
    {"Tower", C::Tower},
    {"City", C::City},
    {"Farm", C::Farm},
    {"Cyber", C::Cyber},
    {"Animal", C::Animal},
    {"Church", C::Church},
    {"Pub", C::Pub},
    {"Egypt", C::Egypt},
    {"Greek", C::Greek},
    {"Islamic", C::Islamic},
    {"Gothic", C::Gothic},
}};

// The message in `CurrencyOf` lists these names too, so change both together.
constexpr std::array<std::pair<const char*, Currency>, 4> CURRENCY_NAMES = {{
    {"Coin", Currency::Coin},
    {"Gem", Currency::Gem},
    {"Exp", Currency::Exp},
    {"Ticket", Currency::Ticket},
}};

// Typed access to JSON values. Each check either returns a good value or throws, so callers need
// no error paths; `field` is the path shown in the message.
class Reader {
public:
    explicit Reader(std::string fileName) : fileName(std::move(fileName)) {}

    // Never returns, which lets `CurrencyOf` end without a value and `Category` use its flag
    // unchecked after the test.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const
    {
        throw ContentError(fileName, field, problem);
    }

    const Json& Need(const Json& object, const char* key, const std::string& field) const
    {
        // The test must come first: reading a missing key of a constant JSON object is undefined.
        // The reference returned points into `object` and lives no longer than it.
        if (!object.is_object() || !object.contains(key)) {
            Fail(field + "." + key, "is missing");
        }
        return object[key];
    }

    std::string Text(const Json& object, const char* key, const std::string& field,
                     bool optional = false) const
    {
        // Optional covers only a missing key: a value that is there but is not text, null
        // included, still fails.
        if (optional && (!object.contains(key))) {
            return {};
        }
        const Json& value = Need(object, key, field);
        if (!value.is_string()) {
            Fail(field + "." + key, "must be text");
        }
        return value.get<std::string>();
    }

    int Integer(const Json& object, const char* key, const std::string& field, int low) const
    {
        const Json& value = Need(object, key, field);
        // Compares in 64 bits before narrowing, so 3000000000 is refused rather than wrapped.
        // `low` itself is allowed.
        if (!value.is_number_integer() || value.get<int64_t>() < low ||
            value.get<int64_t>() > INT32_MAX) {
            Fail(field + "." + key, "must be a whole number of at least " + std::to_string(low));
        }
        return value.get<int>();
    }

    int32_t Category(const Json& value, const std::string& field) const
    {
        if (!value.is_string()) {
            Fail(field, "must be a category name");
        }
        const auto flag = BuiltinCatalogueLoader::CategoryFlag(value.get<std::string>());
        if (!flag) {
            Fail(field, "names no category: \"" + value.get<std::string>() + "\"");
        }
        return *flag;
    }

    Currency CurrencyOf(const Json& value, const std::string& field) const
    {
        if (value.is_string()) {
            for (const auto& [name, currency] : CURRENCY_NAMES) {
                if (value.get<std::string>() == name) {
                    return currency;
                }
            }
        }
        // Reached both by unknown names and by values that are not text.
        Fail(field, "must be Coin, Gem, Exp or Ticket");
    }

private:
    std::string fileName;
};

} // namespace

std::optional<int32_t> BuiltinCatalogueLoader::CategoryFlag(const std::string& name)
{
    for (const auto& [flagName, flag] : CATEGORY_NAMES) {
        if (name == flagName) {
            return flag;
        }
    }
    return std::nullopt;
}

std::shared_ptr<const BuiltinBlueprintDefine>
BuiltinCatalogueLoader::Load(const std::string& text, const std::string& fileName,
                             const BakedFiles& files)
{
    const Reader read(fileName);
    // The references taken below point into this tree, so it has to outlive the loop.
    Json root;
    std::string error;
    if (!JsonText::Parse(text, root, &error)) {
        read.Fail("", "is not JSON: " + error);
    }

    auto define = std::make_shared<BuiltinBlueprintDefine>();
    const Json& entries = read.Need(root, "blueprints", "");
    // An empty list is refused as well: a catalogue has at least one entry.
    if (!entries.is_array() || entries.empty()) {
        read.Fail("blueprints", "must be a list of entries");
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string field = "blueprints[" + std::to_string(i) + "]";
        const Json& entry = entries[i];
        BuiltinBlueprintInfo info;
        // Also proves that the entry is an object, which the direct lookups further down rely on.
        const std::string key = read.Text(entry, "key", field);
        info.displayName = read.Text(entry, "name", field);
        const Json& tags = read.Need(entry, "category", field);
        if (!tags.is_array()) {
            read.Fail(field + ".category", "must be a list of category names");
        }
        for (size_t t = 0; t < tags.size(); ++t) {
            // Names combine into one mask, so a repeated name changes nothing and an empty list
            // leaves 0.
            info.category |= read.Category(tags[t], field + ".category[" + std::to_string(t) + "]");
        }
        // Levels above 7 pass here; `LevelRequired` caps them when they are read.
        info.levelRequired = read.Integer(entry, "level", field, 1);
        info.costAmount = read.Integer(entry, "cost", field, 0);
        // Without this key the cost stays in coins, the default of the entry.
        if (entry.contains("costType")) {
            info.costType = read.CurrencyOf(entry["costType"], field + ".costType");
        }
        info.maxBuild = read.Integer(entry, "maxBuild", field, 0);
        const Json& rewards = read.Need(entry, "rewards", field);
        if (!rewards.is_array()) {
            read.Fail(field + ".rewards", "must be a list of [currency, amount]");
        }
        for (size_t r = 0; r < rewards.size(); ++r) {
            const std::string rewardField = field + ".rewards[" + std::to_string(r) + "]";
            const Json& reward = rewards[r];
            // Type and length are tested before the elements are read, as a constant array must
            // not be read past its end. An amount of 0 is allowed.
            if (!reward.is_array() || reward.size() != 2 || !reward[1].is_number_integer() ||
                reward[1].get<int64_t>() < 0) {
                read.Fail(rewardField, "must be [currency, amount]");
            }
            info.rewardList.emplace_back(read.CurrencyOf(reward[0], rewardField + "[0]"),
                                         reward[1].get<int>());
        }
        info.saySomething = read.Text(entry, "say", field, true);
        if (entry.contains("new")) {
            if (!entry["new"].is_boolean()) {
                read.Fail(field + ".new", "must be true or false");
            }
            info.IsNew = entry["new"].get<bool>();
        }
        const std::optional<std::vector<uint8_t>> bytes = files(key);
        if (!bytes) {
            read.Fail(field + ".key", "has no baked blueprint \"" + key + "\"");
        }
        // A baked file can fail in two ways: it holds no blueprint, or its bytes are malformed.
        // Both are reported against the entry's key, so the format error does not reach the caller
        // by itself.
        try {
            std::optional<BluePrint> blueprint = BluePrint::FromBytes(*bytes);
            if (!blueprint) {
                read.Fail(field + ".key", "the baked blueprint \"" + key + "\" is empty");
            }
            info.blueprint = std::make_shared<const BluePrint>(std::move(*blueprint));
        } catch (const BlueprintFormatError& damaged) {
            read.Fail(field + ".key",
                      "the baked blueprint \"" + key + "\" is damaged: " + damaged.what());
        }
        // The name stands both in the catalogue and in the baked file and must be the same in
        // both. Renaming an entry therefore means baking its blueprint again.
        if (info.blueprint->blueprintName != info.displayName) {
            read.Fail(field + ".name", "differs from the baked blueprint's name \"" +
                                           info.blueprint->blueprintName + "\"");
        }
        // Appending keeps the file's order, which stored worlds depend on. `info` is emptied here,
        // so nothing may read it afterwards.
        define->builtinBlueprintInfos.push_back(std::move(info));
    }
    return define;
}

std::shared_ptr<const BuiltinBlueprintDefine>
BuiltinCatalogueLoader::LoadFiles(const std::string& assetDir, const std::string& bakedDir)
{
    const std::string file = DefaultFile(assetDir);
    std::optional<std::string> text;
    // A file that cannot be read and one that is missing arrive differently, as an exception and
    // as an empty result. Both leave as `ContentError`.
    try {
        text = Files::ReadText(file);
    } catch (const FileError& error) {
        throw ContentError(file, "", error.what());
    }
    if (!text) {
        throw ContentError(file, "", "is missing");
    }
    // Borrows `bakedDir` by reference, which holds because `Load` calls the function only before
    // it returns. A baked file that fails to read counts as missing, so `Load` can report it with
    // the entry's field.
    return Load(*text, file, [&](const std::string& key) -> std::optional<std::vector<uint8_t>> {
        try {
            return Files::Read(BakedFile(bakedDir, key));
        } catch (const FileError&) {
            return std::nullopt;
        }
    });
}

std::string BuiltinCatalogueLoader::DefaultFile(const std::string& assetDir)
{
    return assetDir + "/blueprints/catalogue.json";
}

std::string BuiltinCatalogueLoader::BakedFile(const std::string& bakedDir, const std::string& key)
{
    // With `baked` as the directory, the key `well` gives baked/blueprints/well.txt. The key
    // enters the path unchanged, so its case matters where file names are case-sensitive.
    return bakedDir + "/blueprints/" + key + ".txt";
}

} // namespace palomir
