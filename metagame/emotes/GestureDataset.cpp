#include "metagame/emotes/GestureDataset.h"

#include "platform/Animation.h"
#include "platform/Files.h"
#include "platform/Json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace palomir {
namespace {

constexpr const char* CATALOGUE_FILE = "/emotes/emotes.json";
constexpr float DEFAULT_FADE = 0.15f;

[[noreturn]] void Fail(const std::string& name, const std::string& field, const std::string& why)
{
    throw std::runtime_error(fmt::format("{}: {} {}", name, field, why));
}

template<class T>
T Read(const Json& entry, const char* key, const std::string& name, const std::string& where)
{
    const auto found = entry.find(key);
    if (found == entry.end()) {
        Fail(name, where + "." + key, "is missing");
    }
    try {
        return found->get<T>();
    } catch (const Json::exception&) {
        Fail(name, where + "." + key, "has the wrong kind");
    }
}

std::optional<Currency> ReadCost(const Json& entry, const std::string& name,
                                 const std::string& where)
{
    if (!entry.contains("cost")) {
        return std::nullopt;
    }
    const auto text = Read<std::string>(entry, "cost", name, where);
    if (text == "Coin") {
        return Currency::Coin;
    }
    if (text == "Gem") {
        return Currency::Gem;
    }
    if (text == "Ticket") {
        return Currency::Ticket;
    }
    Fail(name, where + ".cost", "is not Coin, Gem or Ticket (leave it out for ads)");
}

} // namespace

std::string GestureCatalogueLoader::DefaultFile(const std::string& assetFolder)
{
    return assetFolder + CATALOGUE_FILE;
}

std::shared_ptr<GestureDataset> GestureCatalogueLoader::LoadFile(const std::string& path)
{
    const auto text = Files::ReadText(path);
    if (!text) {
        throw std::runtime_error(path + " does not exist");
    }
    return Parse(*text, path);
}

std::shared_ptr<GestureDataset> GestureCatalogueLoader::Parse(const std::string& text,
                                                              const std::string& name)
{
    Json root;
    std::string error;
    if (!JsonText::Parse(text, root, &error)) {
        throw std::runtime_error(name + ": " + error);
    }
    if (!root.is_object() || !root.contains("emotes") || !root["emotes"].is_array()) {
        Fail(name, "emotes", "is not a list");
    }
    auto catalogue = std::make_shared<GestureDataset>();
    int index = 0;
    for (const Json& entry : root["emotes"]) {
        const std::string where = fmt::format("emotes[{}]", index++);
        if (!entry.is_object()) {
            Fail(name, where, "is not an object");
        }
        auto emote = std::make_unique<GestureData>();
        emote->gestureName = Read<std::string>(entry, "id", name, where);
        emote->displayName = Read<std::string>(entry, "name", name, where);
        emote->icon = Read<std::string>(entry, "icon", name, where);
        emote->costAmount = Read<int>(entry, "amount", name, where);
        emote->costType = ReadCost(entry, name, where);
        if (!entry.contains("clips") || !entry["clips"].is_array() || entry["clips"].empty()) {
            Fail(name, where + ".clips", "is not a list of clips");
        }
        int clipIndex = 0;
        for (const Json& clip : entry["clips"]) {
            std::string why;
            auto read = ClipFile::Read(clip.dump(), &why);
            if (!read) {
                Fail(name, fmt::format("{}.clips[{}]", where, clipIndex), why);
            }
            emote->clipTransition.push_back(ClipTransition{std::move(read), DEFAULT_FADE});
            ++clipIndex;
        }
        catalogue->gestureDataList.push_back(std::move(emote));
    }
    return catalogue;
}

} // namespace palomir
