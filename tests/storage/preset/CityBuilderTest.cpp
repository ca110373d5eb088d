/*
 * Builds one town from its recipe and checks the finished cells: where the player appears, what
 * the houses contain, and whether the two byte forms carry the same content. The recipe and the
 * block ids come from the asset folder, and the city is built once and shared as a constant by the
 * tests that look at it. The test for broken recipes works on fresh copies of the recipe, so the
 * shared city is not affected.
 */
#include "storage/preset/CityBuilder.h"

#include "foundation/codecs/ByteEncoder.h"
#include "storage/format/CommitFormat.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace palomir {
namespace {

// A file that cannot be opened gives an empty text and no error here, so the caller has to notice
// it.
std::string ReadAsset(const std::string& path)
{
    std::ifstream in(std::string(PALOMIR_ASSET_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const CityBuilder::BlockIds& Ids()
{
    static const CityBuilder::BlockIds ids = CityBuilder::IdsFromContent(PALOMIR_ASSET_DIR);
    return ids;
}

// Returns a new copy on each call, so a test may change it freely. The check is an EXPECT because
// gtest's ASSERT macros cannot be used in a function that returns a value.
Json Recipe()
{
    Json recipe;
    EXPECT_TRUE(JsonText::Parse(ReadAsset("cities/maple_town.json"), recipe));
    return recipe;
}

// The local static is built on first use. If Build throws, it stays unset and the next call tries
// again.
const CityBuilder::City& Town()
{
    static const CityBuilder::City city = CityBuilder::Build(Recipe(), Ids());
    return city;
}

int Count(const NeoSnapshot& cells, int id)
{
    int count = 0;
    for (const auto& [key, chunk] : cells.BlockChanges()) {
        for (const CellWord word : chunk.words) {
            // A word of 0 marks a cell the city never set, so it is left out before the id is
            // compared.
            count += word != 0 && Cell::BlockId(word) == id ? 1 : 0;
        }
    }
    return count;
}

} // namespace

// The cell under the player's feet, at y = 19, must be filled, and those at 20 and 21 must be air
// that was explicitly set. A cell without any word would not pass as air.
TEST(CityBuilder, ThePlayerAppearsOnGroundWithHeadRoom)
{
    const CityBuilder::City& city = Town();
    EXPECT_EQ(city.spawn, glm::ivec3(4880, 20, 4841));
    const auto below = CityBuilder::WordAt(city.cells, city.spawn - glm::ivec3(0, 1, 0));
    ASSERT_TRUE(below);
    EXPECT_FALSE(Cell::IsEmpty(*below));
    for (const int up : {0, 1}) {
        EXPECT_EQ(CityBuilder::WordAt(city.cells, city.spawn + glm::ivec3(0, up, 0)),
                  CellWord{Cell::CHANGED_ZERO});
    }
}

// The counts are lower bounds: 28 homes and 2 shops need at least 30 tables and 30 lamps, and two
// beds a home make 56. A changed recipe has to keep homes and shops in step with its plan.
TEST(CityBuilder, HasStreetsHousesWithRoomsAndAPark)
{
    const NeoSnapshot& cells = Town().cells;
    // Houses are furnished inside: every one has a table and a ceiling lamp.
    const int homes = 28;
    const int shops = 2;
    EXPECT_GE(Count(cells, Ids()("Oak Table")), homes + shops);
    EXPECT_GE(Count(cells, Ids()("Paper Lantern")), homes + shops);
    EXPECT_GE(Count(cells, Ids()("Bed")), 2 * homes);
    EXPECT_GT(Count(cells, Ids()("Grey Tiles")), 2000);
    EXPECT_GT(Count(cells, Ids()("Water")), 40);
    EXPECT_GT(Count(cells, Ids()("Oak Log")), 20);
    // A door is an opening two cells high in the middle of a house's front: the first house's
    // lot starts at plan column 3 and row 3, its walls one cell in, its front faces -z.
    const glm::ivec3 door{4800 + 12 + 6, 20, 4784 + 12 + 1};
    // Plan column 3 and row 3 begin 12 cells from the plan's corner, four cells a step, which puts
    // the door at x = 4818, z = 4797. It is open at y = 20 and 21 and closed off at 22.
    EXPECT_EQ(CityBuilder::WordAt(cells, door), CellWord{Cell::CHANGED_ZERO});
    EXPECT_EQ(CityBuilder::WordAt(cells, door + glm::ivec3(0, 1, 0)), CellWord{Cell::CHANGED_ZERO});
    EXPECT_NE(CityBuilder::WordAt(cells, door + glm::ivec3(0, 2, 0)), CellWord{Cell::CHANGED_ZERO});
}

TEST(CityBuilder, BothByteFormsCarryTheSameCells)
{
    const NeoSnapshot& cells = Town().cells;
    // The file form is handed over still compressed, while the preset form further down has to be
    // decompressed before CommitFormat can read it.
    const auto file = NeoSnapshot::FromFileBytes(CityBuilder::CompressedSnapshotData(cells),
                                                 cells.CellsPerChunk());
    ASSERT_TRUE(file);
    // With equal chunk counts, finding each of the city's keys in the file also rules out extra
    // chunks.
    ASSERT_EQ(file->BlockChanges().size(), cells.BlockChanges().size());
    for (const auto& [key, chunk] : cells.BlockChanges()) {
        ASSERT_NE(file->GetChunk(key), nullptr);
        EXPECT_EQ(file->GetChunk(key)->words, chunk.words);
    }
    const auto bytes = ByteEncoder::Decompress(CityBuilder::PresetData(cells));
    ASSERT_TRUE(bytes);
    const auto commit = CommitFormat::Read(*bytes, cells.CellsPerChunk());
    ASSERT_TRUE(commit);
    ASSERT_EQ(commit->chunks.size(), cells.BlockChanges().size());
    for (const ChunkEdit& edit : commit->chunks) {
        const ChunkChanges* chunk = cells.GetChunk(edit.chunkKey);
        ASSERT_NE(chunk, nullptr);
        // A commit carries a chunk's words up to its last change.
        std::vector<CellWord> words(chunk->words.size(), 0);
        // The commit leaves out the zeros after a chunk's last change, so its words are copied
        // over a full-length row of zeros before comparing.
        std::copy(edit.words.begin(), edit.words.end(), words.begin());
        EXPECT_EQ(words, chunk->words);
    }
}

// The message has to contain the unknown block's name, so that whoever wrote the recipe can find
// the entry.
TEST(CityBuilder, ARecipeMistakeIsNamed)
{
    Json recipe = Recipe();
    recipe["materials"]["road"] = "Moon Cheese";
    try {
        CityBuilder::Build(recipe, Ids());
        FAIL() << "a recipe with an unknown block was built";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Moon Cheese"), std::string::npos);
    }
    // Starts from a fresh recipe; otherwise the unknown road block could cause the exception in
    // place of the absent plan.
    recipe = Recipe();
    recipe.erase("plan");
    EXPECT_THROW(CityBuilder::Build(recipe, Ids()), std::runtime_error);
}

} // namespace palomir
