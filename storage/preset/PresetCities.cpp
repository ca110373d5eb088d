/*
 * Reads baked cities from a folder into one list and answers lookups from it. Load empties the
 * list, gathers and sorts the .json names, and reads each city in turn; one that fails is logged
 * and left out while the rest go on. The lookups only read that list, so they find nothing until
 * Load has run. Cities are shared and constant, so a holder keeps its city across a later Load.
 */
#include "storage/preset/PresetCities.h"

#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/ui/Sprite.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace palomir {

namespace {

std::vector<std::shared_ptr<const PresetCity>>& Cities()
{
    // Load changes this same list in place, so a reference got from All shows the new contents.
    static std::vector<std::shared_ptr<const PresetCity>> cities;
    return cities;
}

std::shared_ptr<const PresetCity> ReadCity(const std::string& folder, const std::string& stem)
{
    Json meta;
    std::string error;
    if (!JsonText::ReadFile(folder + stem + ".json", meta, &error) || !meta.is_object()) {
        Log::Warning("The city {} cannot be read: {}", stem, error);
        return nullptr;
    }
    auto preset = Files::Read(folder + stem + ".preset");
    auto snapshot = Files::Read(folder + stem + ".ss");
    if (!preset || !snapshot || preset->empty() || snapshot->empty()) {
        Log::Warning("The city {} lacks its baked data", stem);
        return nullptr;
    }
    auto city = std::make_shared<PresetCity>();
    // A missing or short spawn, or a field of the wrong type, throws and drops the whole city. An
    // absent name falls back to the file's stem, other absent text to empty and absent numbers to
    // 0.
    try {
        city->name = meta.value("name", stem);
        city->description = meta.value("description", std::string());
        city->biomeName = meta.value("biome", std::string());
        city->seed = meta.value("seed", 0);
        city->serializeVersion = meta.value("serializeVersion", 0);
        const Json& spawn = meta.at("spawn");
        city->spawn = {spawn.at(0).get<int>(), spawn.at(1).get<int>(), spawn.at(2).get<int>()};
        // Set before the lookup: a spawn of (10, 30, 20) with no footprint gives (10, 20) for both
        // corners, a ground of no width.
        city->footprintMin = city->footprintMax = {city->spawn.x, city->spawn.z};
        if (const auto footprint = meta.find("footprint"); footprint != meta.end()) {
            city->footprintMin = {footprint->at(0).get<int>(), footprint->at(1).get<int>()};
            city->footprintMax = {footprint->at(2).get<int>(), footprint->at(3).get<int>()};
        }
    } catch (const nlohmann::json::exception& failure) {
        Log::Warning("The city {} has a damaged description: {}", stem, failure.what());
        return nullptr;
    }
    city->presetData = std::move(*preset);
    city->compressedSnapshotData = std::move(*snapshot);
    const auto jpeg = Files::Read(folder + stem + ".jpg");
    if (std::optional<Image> picture = jpeg ? Image::Decode(*jpeg) : std::nullopt) {
        city->picture = Sprite::Lasting(*picture);
    } else {
        Log::Warning("The city {} has no picture", stem);
    }
    return city;
}

} // namespace

void PresetCities::Load(const std::string& folder)
{
    Cities().clear();
    if (!Files::IsFolder(folder)) {
        Log::Warning("There are no baked cities in {}", folder);
        return;
    }
    std::vector<std::string> stems;
    for (const FileInfo& file : Files::List(folder)) {
        const std::string& name = file.name;
        // The length test passes over a file named just ".json", whose stem would be empty.
        if (!file.isFolder && name.size() > 5 && name.ends_with(".json")) {
            stems.push_back(name.substr(0, name.size() - 5));
        }
    }
    // ForBiome takes the first match, so the order of names, not of the folder listing, decides
    // between cities of one biome.
    std::sort(stems.begin(), stems.end());
    const std::string base = folder.ends_with("/") ? folder : folder + "/";
    for (const std::string& stem : stems) {
        if (auto city = ReadCity(base, stem)) {
            Cities().push_back(std::move(city));
        }
    }
}

std::shared_ptr<const PresetCity> PresetCities::ForBiome(std::string_view biomeName)
{
    for (const auto& city : Cities()) {
        if (city->biomeName == biomeName) {
            return city;
        }
    }
    return nullptr;
}

const std::vector<std::shared_ptr<const PresetCity>>& PresetCities::All()
{
    return Cities();
}

} // namespace palomir
