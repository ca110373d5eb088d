// Bakes each prebuilt city from its recipe into the two forms a world is created with. Run by
// the build:
//   palomir_citybake <asset folder> <output folder>
// For each assets/cities/<name>.json it writes, in <output folder>/cities/:
//   <name>.preset  the city's commit bytes, compressed: a new world's first upload
//   <name>.ss      the city's change-cache file: what a new world shows before the server is done
//   <name>.json    name, description, seed, biome, serialize version, spawn point and the
//                  plan's ground (x0, z0, x1, z1)
// Both byte forms come from one snapshot, so what uploads is what shows.
#include "platform/Files.h"
#include "platform/Json.h"
#include "storage/preset/CityBuilder.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path)
{
    std::optional<std::string> text = palomir::Files::ReadText(path.string());
    if (!text) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return *std::move(text);
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    palomir::Files::Write(path.string(), bytes);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace palomir;
    if (argc != 3) {
        std::fprintf(stderr, "usage: palomir_citybake <asset folder> <output folder>\n");
        return 2;
    }
    const fs::path assets = argv[1];
    const fs::path out = fs::path(argv[2]) / "cities";
    try {
        const CityBuilder::BlockIds ids = CityBuilder::IdsFromContent(assets.string());
        fs::create_directories(out);
        for (const auto& entry : fs::directory_iterator(assets / "cities")) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            Json recipe;
            std::string error;
            if (!JsonText::Parse(ReadText(entry.path()), recipe, &error)) {
                throw std::runtime_error(entry.path().string() + ": " + error);
            }
            const CityBuilder::City city = [&] {
                try {
                    return CityBuilder::Build(recipe, ids);
                } catch (const std::exception& failure) {
                    throw std::runtime_error(entry.path().string() + ": " + failure.what());
                }
            }();
            const std::string stem = entry.path().stem().string();
            WriteBytes(out / (stem + ".preset"), CityBuilder::PresetData(city.cells));
            WriteBytes(out / (stem + ".ss"), CityBuilder::CompressedSnapshotData(city.cells));
            Json meta = {{"name", city.name},
                         {"description", city.description},
                         {"seed", city.seed},
                         {"biome", city.biomeName},
                         {"serializeVersion", city.serializeVersion},
                         {"spawn", {city.spawn.x, city.spawn.y, city.spawn.z}},
                         {"footprint",
                          {city.footprintMin.x, city.footprintMin.y, city.footprintMax.x,
                           city.footprintMax.y}}};
            const std::string text = JsonText::Dump(meta, 1);
            WriteBytes(out / (stem + ".json"), std::vector<uint8_t>(text.begin(), text.end()));
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "palomir_citybake: %s\n", failure.what());
        return 1;
    }
    return 0;
}
