// Bakes the built-in blueprints from their drawings into blueprint files. Run by the build:
//   palomir_blueprintbake <asset folder> <output folder>
// For each entry of assets/blueprints/catalogue.json it draws the entry's key, trims the box
// to the blocks, and writes <output folder>/blueprints/<key>.txt with the entry's name, tags
// and description. A drawing that uses a block the palette lacks, or whose box is too large
// for the file, stops the build.
#include "blueprints/catalogue/BuiltinCatalogueLoader.h"
#include "blueprints/model/BluePrint.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "storage/preset/CityBuilder.h"
#include "tools/blueprintbake/Buildings.h"

#include <nlohmann/json.hpp>

#include <glm/common.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;
using namespace palomir;

// The error text in Trimmed spells this number out, so change both together.
constexpr int MAX_SIDE = 255;
constexpr const char* AUTHOR = "Palomir";

// Turns a failed read into an exception, so that main reports it and ends with an error code.
std::string ReadText(const fs::path& path)
{
    std::optional<std::string> text = Files::ReadText(path.string());
    if (!text) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return *std::move(text);
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    Files::Write(path.string(), bytes);
}

/// The drawing cut to the smallest box around its blocks, so its bottom layer is never empty.
BluePrint Trimmed(const Sketch& sketch, const std::string& name)
{
    const glm::ivec3 size = sketch.Size();
    const std::vector<uint16_t> cells = sketch.Cells();
    // The bounds start inside out, so the first block found sets both corners, and a drawing
    // without blocks leaves lo above hi.
    glm::ivec3 lo(INT32_MAX);
    glm::ivec3 hi(INT32_MIN);
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            for (int z = 0; z < size.z; ++z) {
                // Repeats the cell order of Sketch::Index, which is private; the two must stay the
                // same.
                const int index = z + size.z * (y + size.y * x);
                if (cells[static_cast<size_t>(index)] != 0) {
                    lo = glm::min(lo, glm::ivec3(x, y, z));
                    hi = glm::max(hi, glm::ivec3(x, y, z));
                }
            }
        }
    }
    // One axis is enough, as all three are updated together. This has to run before the
    // subtraction below, which would overflow on the untouched start values.
    if (lo.x > hi.x) {
        throw std::runtime_error("the drawing is empty");
    }
    // Both corners are inclusive, hence the + 1: blocks from 3 to 7 make a side of 5.
    const glm::ivec3 trimmed = hi - lo + 1;
    if (trimmed.x > MAX_SIDE || trimmed.y > MAX_SIDE || trimmed.z > MAX_SIDE) {
        throw std::runtime_error("the drawing is larger than 255 cells on a side");
    }
    std::vector<uint16_t> out(static_cast<size_t>(trimmed.x * trimmed.y * trimmed.z));
    for (int x = 0; x < trimmed.x; ++x) {
        for (int y = 0; y < trimmed.y; ++y) {
            for (int z = 0; z < trimmed.z; ++z) {
                // Source and target use different strides. With a 10 x 8 x 10 sketch, lo at (2, 0,
                // 3) and a trimmed box 4 high and 5 deep, target (1, 2, 3) is index 33 and reads
                // (3, 2, 6) at index 266.
                const glm::ivec3 from = lo + glm::ivec3(x, y, z);
                const int to = z + trimmed.z * (y + trimmed.y * x);
                const int index = from.z + size.z * (from.y + size.y * from.x);
                out[static_cast<size_t>(to)] = cells[static_cast<size_t>(index)];
            }
        }
    }
    return BluePrint::FromCells(name, trimmed, std::move(out));
}

} // namespace

int main(int argc, char** argv)
{
    // A wrong call returns 2, while a failed bake returns 1.
    if (argc != 3) {
        std::fprintf(stderr, "usage: palomir_blueprintbake <asset folder> <output folder>\n");
        return 2;
    }
    const fs::path assets = argv[1];
    const fs::path out = fs::path(argv[2]) / "blueprints";
    try {
        const CityBuilder::BlockIds ids = CityBuilder::IdsFromContent(assets.string());
        const fs::path cataloguePath = BuiltinCatalogueLoader::DefaultFile(assets.string());
        Json catalogue;
        std::string error;
        if (!JsonText::Parse(ReadText(cataloguePath), catalogue, &error)) {
            throw std::runtime_error(cataloguePath.string() + ": " + error);
        }
        // Must come before the first write; a folder that already exists is not an error.
        fs::create_directories(out);
        for (const Json& entry : catalogue.at("blueprints")) {
            // Read outside the inner try because its handler needs the key for the message.
            const std::string key = entry.at("key").get<std::string>();
            try {
                BluePrint blueprint =
                    Trimmed(Buildings::Draw(key, ids), entry.at("name").get<std::string>());
                for (const Json& tag : entry.at("category")) {
                    // Tags combine as bit flags, and a tag without a known flag adds nothing
                    // instead of failing.
                    blueprint.category |=
                        BuiltinCatalogueLoader::CategoryFlag(tag.get<std::string>()).value_or(0);
                }
                blueprint.author = AUTHOR;
                // The description may be left out, but a missing name or category throws and stops
                // the run.
                blueprint.description = entry.value("description", "");
                // The fields above must be set before the bytes are made. Files are written one by
                // one, so a later failure leaves the earlier ones on disk.
                WriteBytes(out / (key + ".txt"), blueprint.ToBytes());
                std::printf("%-18s %3d x %3d x %3d  %5d blocks  %s\n", key.c_str(),
                            blueprint.size.x, blueprint.size.y, blueprint.size.z,
                            blueprint.blockCount, blueprint.UniqueId().c_str());
            } catch (const std::exception& failure) {
                // Adds the key and passes the failure to the outer handler, so the first bad entry
                // ends the whole bake.
                throw std::runtime_error(key + ": " + failure.what());
            }
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "palomir_blueprintbake: %s\n", failure.what());
        return 1;
    }
    return 0;
}
