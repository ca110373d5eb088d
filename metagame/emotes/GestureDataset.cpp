/*
 * Reads the emote catalogue from JSON into a GestureDataset. LoadFile and Parse differ in where
 * the text comes from; both end in Read, which checks each entry and reports bad clips through
 * CatalogueFile with a path such as emotes[2].clips[0].
 */
#include "metagame/emotes/GestureDataset.h"

#include "metagame/products/CatalogueFile.h"
#include "platform/Animation.h"
#include "platform/Json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace palomir {
namespace {

constexpr const char* CATALOGUE_FILE = "/emotes/emotes.json";
constexpr float DEFAULT_FADE = 0.15f;

} // namespace

std::string GestureCatalogueLoader::DefaultFile(const std::string& assetFolder)
{
    return assetFolder + CATALOGUE_FILE;
}

std::shared_ptr<GestureDataset> GestureCatalogueLoader::LoadFile(const std::string& path)
{
    return Read(CatalogueFile::Load(path));
}

std::shared_ptr<GestureDataset> GestureCatalogueLoader::Parse(const std::string& text,
                                                              const std::string& name)
{
    return Read(CatalogueFile(text, name));
}

std::shared_ptr<GestureDataset> GestureCatalogueLoader::Read(const CatalogueFile& file)
{
    auto catalogue = std::make_shared<GestureDataset>();
    int index = 0;
    for (const Json& entry : file.List("emotes")) {
        const std::string where = fmt::format("emotes[{}]", index++);
        auto emote = std::make_unique<GestureData>();
        emote->gestureName = file.Read<std::string>(entry, "id", where);
        emote->displayName = file.Read<std::string>(entry, "name", where);
        emote->icon = file.Read<std::string>(entry, "icon", where);
        emote->costAmount = file.Read<int>(entry, "amount", where);
        // No cost currency means rewarded ads.
        if (entry.contains("cost")) {
            // Only these three are accepted, so an ad-paid emote leaves the field out rather than
            // naming a currency.
            emote->costType = file.CurrencyOf(entry, "cost", where,
                                              {Currency::Coin, Currency::Gem, Currency::Ticket});
        }
        // An emote without a clip would have nothing to play, so an empty list is refused like a
        // missing one.
        if (!entry.contains("clips") || !entry["clips"].is_array() || entry["clips"].empty()) {
            file.Fail(where + ".clips", "is not a list of clips");
        }
        int clipIndex = 0;
        for (const Json& clip : entry["clips"]) {
            std::string why;
            // ClipFile reads text, so the parsed clip is written back to a string first.
            auto read = ClipFile::Read(clip.dump(), &why);
            if (!read) {
                file.Fail(fmt::format("{}.clips[{}]", where, clipIndex), why);
            }
            emote->clipTransition.push_back(ClipTransition{std::move(read), DEFAULT_FADE});
            ++clipIndex;
        }
        // File order becomes the product id: the first emote is 0, and moving an entry changes the
        // ids of those around it.
        catalogue->gestureDataList.push_back(std::move(emote));
    }
    return catalogue;
}

} // namespace palomir
