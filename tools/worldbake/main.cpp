// Bakes each world recipe into the form a new server imports. Run by the build, after the
// block tables and the blueprint catalogue are baked:
//   palomir_worldbake <asset folder> <output folder>
// For each assets/worlds/<name>.json it writes, in <output folder>/worlds/<name>/:
//   world.json   the world's record and its owner
//   regions.bin  its cells and metadata, as the sealed commit a device would push
//   thumbnail.jpg  its picture, when the recipe has a view; drawn without a display
#include "blueprints/model/BluePrint.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "storage/preset/CityBuilder.h"
#include "tools/worldbake/WorldPhotographer.h"
#include "tools/worldbake/WorldRecipe.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockPalleteLoader.h"
#include "voxel/terrain/BiomeBlocks.h"
#include "voxel/terrain/BiomeCatalogue.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>

// Built with the address checker, the bake still ends cleanly: the GL driver keeps allocations
// of its own past the exit, as the game's does.
extern "C" __attribute__((used)) const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace {

namespace fs = std::filesystem;
using namespace palomir;

/// Each world's picture beside its record. Without a way to draw, the worlds go without: the
/// gallery shows its own stand-in then.
void TakePictures(const std::vector<std::pair<fs::path, WorldRecipe::Baked>>& worlds,
                  std::shared_ptr<const BlockPallete> palette,
                  std::shared_ptr<const BiomeCatalogue> biomes, const std::string& bakedDir)
{
    if (worlds.empty()) {
        return;
    }
    // A tool never opens a window, display or not.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    if (!WorldPhotographer::Start(std::move(palette), std::move(biomes), bakedDir, &error)) {
        std::fprintf(stderr, "palomir_worldbake: no pictures: %s\n", error.c_str());
        return;
    }
    for (const auto& [folder, world] : worlds) {
        const auto start = std::chrono::steady_clock::now();
        const Image picture = WorldPhotographer::Take(world.id, world);
        if (picture.Empty()) {
            std::fprintf(stderr, "palomir_worldbake: no picture of %s\n", folder.c_str());
            continue;
        }
        Files::Write((folder / "thumbnail.jpg").string(), picture.EncodeJpeg());
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        std::printf("%-24s picture in %lld ms\n", folder.filename().c_str(),
                    static_cast<long long>(took.count()));
    }
    WorldPhotographer::Stop();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: palomir_worldbake <asset folder> <output folder>\n");
        return 2;
    }
    const fs::path assets = argv[1];
    const fs::path out = fs::path(argv[2]) / "worlds";
    try {
        const auto palette = std::make_shared<const BlockPallete>(
            BlockPalleteLoader::LoadFolder(BlockPalleteLoader::DefaultBlockFolder(assets.string()),
                                           BlockPalleteLoader::DefaultTileIndex(argv[2])));
        const auto biomes =
            std::make_shared<const BiomeCatalogue>(BiomeBlocks::FromPalette(*palette));
        const fs::path blueprints = fs::path(argv[2]) / "blueprints";
        WorldRecipe::Sources sources;
        sources.blockId = CityBuilder::IdsFromContent(assets.string());
        sources.biome = [&](const std::string& name) -> const BiomeEviromentRule& {
            const BiomeEviromentRule* biome = biomes->Find(name);
            if (!biome) {
                throw std::runtime_error("there is no biome \"" + name + "\"");
            }
            return *biome;
        };
        std::map<std::string, std::shared_ptr<const BluePrint>> loaded;
        sources.blueprint = [&](const std::string& key) {
            auto& entry = loaded[key];
            if (!entry) {
                const std::optional<std::string> bytes =
                    Files::ReadText((blueprints / (key + ".txt")).string());
                if (!bytes) {
                    throw std::runtime_error("the catalogue has no blueprint \"" + key + "\"");
                }
                const std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(bytes->data()),
                                                    bytes->size());
                std::optional<BluePrint> blueprint = BluePrint::FromBytes(view);
                if (!blueprint) {
                    throw std::runtime_error("the blueprint \"" + key + "\" is empty");
                }
                entry = std::make_shared<const BluePrint>(*std::move(blueprint));
            }
            return entry;
        };
        std::vector<std::pair<fs::path, WorldRecipe::Baked>> pictured;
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
                    return WorldRecipe::Bake(recipe, sources);
                } catch (const std::exception& failure) {
                    throw std::runtime_error(entry.path().string() + ": " + failure.what());
                }
            }();
            const fs::path folder = out / entry.path().stem();
            fs::create_directories(folder);
            Files::Write((folder / "world.json").string(),
                         std::vector<uint8_t>(baked.manifest.begin(), baked.manifest.end()));
            Files::Write((folder / "regions.bin").string(), baked.regions);
            if (baked.view) {
                pictured.emplace_back(folder, baked);
            }
        }
        TakePictures(pictured, palette, biomes, argv[2]);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "palomir_worldbake: %s\n", failure.what());
        return 1;
    }
    return 0;
}
