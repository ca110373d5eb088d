// Bakes each world recipe into the form a new server imports. Run by the build:
//   palomir_worldbake <asset folder> <output folder>
// For each assets/worlds/<name>.json it writes, in <output folder>/worlds/<name>/:
//   world.json   the world's record and its owner
//   regions.bin  its cells and metadata, as the sealed commit a device would push
#include "platform/Files.h"
#include "platform/Json.h"
#include "storage/preset/CityBuilder.h"
#include "tools/worldbake/WorldRecipe.h"
#include "voxel/palette/BlockPalleteLoader.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>

int main(int argc, char** argv)
{
    using namespace palomir;
    namespace fs = std::filesystem;
    if (argc != 3) {
        std::fprintf(stderr, "usage: palomir_worldbake <asset folder> <output folder>\n");
        return 2;
    }
    const fs::path assets = argv[1];
    const fs::path out = fs::path(argv[2]) / "worlds";
    try {
        std::vector<std::string> definitions;
        for (const auto& file : BlockPalleteLoader::ReadFolder(
                 BlockPalleteLoader::DefaultBlockFolder(assets.string()))) {
            definitions.push_back(file.text);
        }
        const CityBuilder::BlockIds ids = CityBuilder::IdsFromDefinitions(definitions);
        for (const auto& entry : fs::directory_iterator(assets / "worlds")) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            const std::optional<std::string> text = Files::ReadText(entry.path().string());
            Json recipe;
            std::string error;
            if (!text || !JsonText::Parse(*text, recipe, &error)) {
                throw std::runtime_error(entry.path().string() + ": " + error);
            }
            const WorldRecipe::Baked baked = [&] {
                try {
                    return WorldRecipe::Bake(recipe, ids);
                } catch (const std::exception& failure) {
                    throw std::runtime_error(entry.path().string() + ": " + failure.what());
                }
            }();
            const fs::path folder = out / entry.path().stem();
            fs::create_directories(folder);
            Files::Write((folder / "world.json").string(),
                         std::vector<uint8_t>(baked.manifest.begin(), baked.manifest.end()));
            Files::Write((folder / "regions.bin").string(), baked.regions);
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "palomir_worldbake: %s\n", failure.what());
        return 1;
    }
    return 0;
}
