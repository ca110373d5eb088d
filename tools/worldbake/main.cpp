// Bakes each world recipe into the form a new server imports. Run by the build, after the
// block tables and the blueprint catalogue are baked:
//   palomir_worldbake <asset folder> <output folder>
// For each assets/worlds/<name>.json it writes, in <output folder>/worlds/<name>/:
//   world.json   the world's record and its owner
//   regions.bin  its cells and metadata, as the sealed commit a device would push
//   thumbnail.jpg  its picture, when the recipe has a view; drawn without a display
// and for each prebuilt city assets/cities/<name>.json, <output folder>/cities/<name>.jpg: the
// picture the creation form's tile shows and a world made with the city starts with.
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

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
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
// NOLINTNEXTLINE(bugprone-reserved-identifier): the runtime looks for exactly this name.
extern "C" __attribute__((used)) const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace {

namespace fs = std::filesystem;
using namespace palomir;

/// A picture to take, and the file it goes to.
struct Picture {
    fs::path file;
    WorldRecipe::Baked world;
};

/// Every picture asked for. Without a way to draw, the worlds and cities go without: the
/// gallery and the creation form show their own stand-ins then.
void TakePictures(const std::vector<Picture>& pictures, std::shared_ptr<const BlockPallete> palette,
                  std::shared_ptr<const BiomeCatalogue> biomes, const std::string& bakedDir)
{
    if (pictures.empty()) {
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
    for (const auto& [file, world] : pictures) {
        const auto start = std::chrono::steady_clock::now();
        const Image picture = WorldPhotographer::Take(world.id, world);
        if (picture.Empty()) {
            std::fprintf(stderr, "palomir_worldbake: no picture for %s\n", file.c_str());
            continue;
        }
        Files::Write(file.string(), picture.EncodeJpeg());
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        std::printf("%-40s in %lld ms\n", file.filename().c_str(),
                    static_cast<long long>(took.count()));
    }
    WorldPhotographer::Stop();
}

/// A city is seen from its south-west corner, looking down on its middle, near enough for its
/// houses to stand out and steeply enough for its ground to fill the picture, in clear air.
WorldRecipe::View CityView(const CityBuilder::City& city)
{
    constexpr float BEARING_DEGREES = 45.0f;
    constexpr float ELEVATION_DEGREES = 55.0f;
    /// The camera's distance from the middle, in widths of the city.
    constexpr float DISTANCE_PER_SPAN = 0.5f;
    /// The least width taken, so that a small plan is not seen from too near.
    constexpr float MIN_SPAN = 48.0f;
    /// Above the ground, where the eye meets the houses.
    constexpr float LOOK_ABOVE_SPAWN = 4.0f;
    const glm::vec2 low(city.footprintMin);
    const glm::vec2 high(city.footprintMax);
    const glm::vec2 centre = (low + high) * 0.5f;
    const float span = std::max({high.x - low.x, high.y - low.y, MIN_SPAN});
    const glm::vec3 middle(centre.x, static_cast<float>(city.spawn.y) + LOOK_ABOVE_SPAWN, centre.y);
    const glm::quat turn =
        glm::angleAxis(glm::radians(BEARING_DEGREES), glm::vec3(0.0f, 1.0f, 0.0f)) *
        glm::angleAxis(glm::radians(ELEVATION_DEGREES), glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::vec3 forward = turn * glm::vec3(0.0f, 0.0f, 1.0f);
    return {middle - forward * span * DISTANCE_PER_SPAN, middle, false};
}

/// The cities' pictures, each beside the city's baked files.
std::vector<Picture> CityPictures(const fs::path& assets, const fs::path& out,
                                  const CityBuilder::BlockIds& ids)
{
    /// The world the photographer opens for a city: any id will do, as nothing is stored.
    constexpr int CITY_WORLD_ID = 1;
    std::vector<Picture> pictures;
    fs::create_directories(out);
    for (const auto& entry : fs::directory_iterator(assets / "cities")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const std::optional<std::string> text = Files::ReadText(entry.path().string());
        Json recipe;
        std::string error;
        if (!text || !JsonText::Parse(*text, recipe, &error)) {
            throw std::runtime_error(entry.path().string() + ": " + error);
        }
        CityBuilder::City city = [&] {
            try {
                return CityBuilder::Build(recipe, ids);
            } catch (const std::exception& failure) {
                throw std::runtime_error(entry.path().string() + ": " + failure.what());
            }
        }();
        WorldRecipe::Baked world;
        world.id = CITY_WORLD_ID;
        world.seed = city.seed;
        world.biome = city.biomeName;
        world.serializeVersion = city.serializeVersion;
        world.view = CityView(city);
        world.edits = std::make_shared<const NeoSnapshot>(std::move(city.cells));
        pictures.push_back({out / (entry.path().stem().string() + ".jpg"), std::move(world)});
    }
    return pictures;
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
        std::vector<Picture> pictures;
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
                pictures.push_back({folder / "thumbnail.jpg", baked});
            }
        }
        for (Picture& city : CityPictures(assets, fs::path(argv[2]) / "cities", sources.blockId)) {
            pictures.push_back(std::move(city));
        }
        TakePictures(pictures, palette, biomes, argv[2]);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "palomir_worldbake: %s\n", failure.what());
        return 1;
    }
    return 0;
}
