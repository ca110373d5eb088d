/*
 * Checks the blueprint model in three parts: its file format, its identity and its stamping into a
 * block grid. Sample is written to bytes, which the tests read back, cut short or damage at
 * counted offsets; other files are put together by hand with Bytes and AppendInt. The identity
 * tests look at the digest input and the id made from it. The stamp tests write small blueprints
 * into an 8 × 8 × 8 grid and read single cells back.
 */
#include "blueprints/model/BluePrint.h"

#include <gtest/gtest.h>

#include <vector>

namespace palomir {
namespace {

// A 2 × 1 × 3 blueprint with one turned cell and one cell of facing bits only.
BluePrint Sample()
{
    // The top two bits of a word are the facing: 0xC007 is id 7 with facing 3, and 0x8000 is id 0
    // with facing 2.
    BluePrint b = BluePrint::FromCells("Hut", {2, 1, 3}, {5, 0, 0xC007, 0x8000, 9, 0});
    b.category = BluePrint::Wood | BluePrint::Small;
    b.snapAngle = {30, -45, 0};
    b.author = "Mira";
    b.description = "A small hut";
    return b;
}

std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> out;
    for (int v : values) {
        out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}

// The blueprint a file holds; a test fails at once when it holds none.
BluePrint Read(const std::vector<uint8_t>& bytes)
{
    // FromBytes refuses in two ways. An empty result becomes an exception here, while a
    // BlueprintFormatError passes straight through.
    std::optional<BluePrint> read = BluePrint::FromBytes(bytes);
    if (!read) {
        throw std::runtime_error("the bytes hold no blueprint");
    }
    return std::move(*read);
}

// Writes the lowest byte first. The cast to unsigned makes negative values come out as two's
// complement: -3 becomes FD FF FF FF.
void AppendInt(std::vector<uint8_t>& out, int32_t v)
{
    for (int k = 0; k < 4; ++k) {
        out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
    }
}

TEST(BluePrint, AFileReadsBackAsWritten)
{
    const BluePrint original = Sample();
    const auto bytes = original.ToBytes();
    ASSERT_EQ(bytes[0], 0);
    ASSERT_EQ(bytes[3], 3);
    const BluePrint read = Read(bytes);
    EXPECT_EQ(read.blueprintName, "Hut");
    EXPECT_EQ(read.size, glm::ivec3(2, 1, 3));
    // Half the size in x and z, rounded down, and the bottom in y.
    EXPECT_EQ(read.pivot, glm::ivec3(1, 0, 1));
    EXPECT_EQ(read.neoBlockMap, original.neoBlockMap);
    EXPECT_EQ(read.category, original.category);
    EXPECT_EQ(read.snapAngle, original.snapAngle);
    EXPECT_EQ(read.author, "Mira");
    EXPECT_EQ(read.description, "A small hut");
    // Facing bits alone make a cell count.
    EXPECT_EQ(read.blockCount, 4);
}

TEST(BluePrint, ShortTailsReadWithDefaults)
{
    const auto full = Sample().ToBytes();
    // The end of the cells: marker 4, name length 4, name 3, size 3, cell count 4 and six two-byte
    // cells make 30. Category and snap angle take the next 16 bytes, then come the author's length
    // and text. The cuts below fall exactly between such fields.
    const size_t p = 4 + 4 + 3 + 3 + 4 + 2 * 6;
    struct Case {
        size_t length;
        int32_t category;
        glm::ivec3 snap;
        const char* author;
    };
    const Case cases[] = {
        {p, 0, {0, 0, 0}, ""},
        {p + 16, BluePrint::Wood | BluePrint::Small, {30, -45, 0}, ""},
        {p + 20 + 4, BluePrint::Wood | BluePrint::Small, {30, -45, 0}, "Mira"},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<long>(c.length));
        const BluePrint read = Read(cut);
        EXPECT_EQ(read.category, c.category) << c.length;
        EXPECT_EQ(read.snapAngle, c.snap) << c.length;
        EXPECT_EQ(read.author, c.author) << c.length;
        EXPECT_EQ(read.description, "") << c.length;
    }
}

TEST(BluePrint, OddAuthorAndDescriptionLengthsAreForgiven)
{
    // A nameless file with a single cell. Its negative author length reads as no text, and its
    // description length of 50 is cut to the two bytes that remain.
    std::vector<uint8_t> bytes = Bytes({0, 1, 2, 3});
    AppendInt(bytes, 0);
    bytes.insert(bytes.end(), {1, 1, 1});
    AppendInt(bytes, 1);
    bytes.insert(bytes.end(), {4, 0});
    AppendInt(bytes, 0);
    for (int k = 0; k < 3; ++k) {
        AppendInt(bytes, 0);
    }
    AppendInt(bytes, -3); // no author
    AppendInt(bytes, 50); // more than is left
    bytes.insert(bytes.end(), {'h', 'i'});
    const BluePrint read = Read(bytes);
    EXPECT_EQ(read.author, "");
    EXPECT_EQ(read.description, "hi");
    EXPECT_EQ(read.blueprintName, "");
}

TEST(BluePrint, DamagedFilesAreRejected)
{
    const auto good = Sample().ToBytes();
    // Too short even for the four-byte start, which gives an empty result instead of an exception.
    EXPECT_FALSE(BluePrint::FromBytes(Bytes({0, 1, 2})).has_value());

    auto wrongCount = good;
    // Offset 14 is the low byte of the cell count. Offset 17 below is its high byte, which makes
    // the count huge, and offset 7 is the high byte of the name length, which makes it negative.
    wrongCount[4 + 4 + 3 + 3] = 5; // 5 cells for a 2 × 1 × 3 box
    auto hugeCount = good;
    hugeCount[4 + 4 + 3 + 3 + 3] = 0x7F;
    auto negativeName = good;
    negativeName[7] = 0x80;
    std::vector<uint8_t> cutCells(good.begin(), good.begin() + 20);
    const size_t p = 4 + 4 + 3 + 3 + 4 + 2 * 6;
    // Stops two bytes into the author's length. Ending just before that field would be accepted.
    std::vector<uint8_t> insideAuthorLength(good.begin(), good.begin() + p + 18);
    for (const std::vector<uint8_t>* bytes :
         {&wrongCount, &hugeCount, &negativeName, &cutCells, &insideAuthorLength}) {
        EXPECT_THROW(BluePrint::FromBytes(*bytes), BlueprintFormatError);
    }
}

TEST(BluePrint, OlderFilesCarryByteIdsAndAFacingList)
{
    // This layout starts directly with the name length and has one byte per cell. After the cells
    // come the number of facings and, for each, a cell index and a facing byte: here cell 2 gets
    // facing 3.
    std::vector<uint8_t> bytes;
    AppendInt(bytes, 2);
    bytes.insert(bytes.end(), {'O', 'k', 1, 1, 3});
    AppendInt(bytes, 3);
    bytes.insert(bytes.end(), {7, 0, 8});
    AppendInt(bytes, 1);
    AppendInt(bytes, 2);
    bytes.push_back(3);
    AppendInt(bytes, BluePrint::Stone);
    const BluePrint read = Read(bytes);
    EXPECT_FALSE(read.HasWordGrid());
    EXPECT_EQ(read.CellAt(0), 7);
    EXPECT_EQ(read.CellAt(2), 8 | (3 << 14));
    EXPECT_EQ(read.blockCount, 2);
    EXPECT_EQ(read.category, BluePrint::Stone);
    // The ids alone, so the facing list leaves no trace in the digest input.
    EXPECT_EQ(read.DigestInput(), Bytes({7, 0, 8}));
}

TEST(BluePrint, DigestInputWrapsTheCellsAsALoneUInt16Array)
{
    const BluePrint b = Sample();
    const auto input = b.DigestInput();
    // 17 + 10 bytes stand before the cells and one after them, which makes 28. The third cell,
    // 0xC007, therefore starts at 27 + 4, low byte first.
    ASSERT_EQ(input.size(), 2 * 6 + 28);
    EXPECT_EQ(std::vector<uint8_t>(input.begin(), input.begin() + 17),
              Bytes({0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(input.begin() + 17, input.begin() + 27),
              Bytes({0x0F, 1, 0, 0, 0, 6, 0, 0, 0, 0x0E}));
    EXPECT_EQ(input[27 + 4], 0x07);
    EXPECT_EQ(input[27 + 5], 0xC0);
    EXPECT_EQ(input.back(), 0x0B);
}

TEST(BluePrint, IdentityIsTheNameAndTheDigestOfTheCellsOnly)
{
    const BluePrint a = Sample();
    BluePrint b = BluePrint::FromCells("Hut", {2, 1, 3}, a.neoBlockMap);
    b.author = "Someone else";
    b.category = BluePrint::Stone;
    // The three bytes of the name followed by a 16-byte digest; without a name only the digest is
    // left.
    ASSERT_EQ(a.Hash().size(), 3u + 16u);
    EXPECT_EQ(std::string(a.Hash().begin(), a.Hash().begin() + 3), "Hut");
    EXPECT_EQ(a.UniqueId(), b.UniqueId());
    EXPECT_EQ(Read(a.ToBytes()).UniqueId(), a.UniqueId());
    EXPECT_EQ(a.UniqueId().find_first_of("+/="), std::string::npos);

    const BluePrint other = BluePrint::FromCells("Hut", {2, 1, 3}, {5, 0, 0xC007, 0x8000, 9, 1});
    EXPECT_NE(other.UniqueId(), a.UniqueId());
    const BluePrint unnamed = BluePrint::FromCells("", {2, 1, 3}, a.neoBlockMap);
    EXPECT_EQ(unnamed.Hash().size(), 16u);
}

class BluePrintStamp : public ::testing::Test {
protected:
    static constexpr int SIZE = 8;
    std::vector<uint16_t> grid = std::vector<uint16_t>(SIZE * SIZE * SIZE, 0);
    // Refers to grid, which must therefore be declared first. The strides 64, 8 and 1 match At:
    // cell (4, 2, 3) is 256 + 16 + 3 = 275 in both.
    BlueprintTarget target{grid, {SIZE, SIZE, SIZE}, {SIZE * SIZE, SIZE, 1}};

    uint16_t At(int x, int y, int z) const { return grid[(x * SIZE + y) * SIZE + z]; }
};

TEST_F(BluePrintStamp, AQuarterTurnCarriesPlusXOntoMinusZ)
{
    // 3 × 1 × 3 with the pivot in the middle: a cell at +x (id 2) and one at +z (id 3).
    std::vector<uint16_t> cells(9, 0);
    // The index is z + 3 * x, so these are the pivot (1, 0, 1), its +x neighbour and its +z
    // neighbour.
    cells[1 + 3 * 1] = 1;
    cells[1 + 3 * 2] = 2;
    cells[2 + 3 * 1] = 3;
    const auto b = BluePrint::FromCells("Cross", {3, 1, 3}, cells);
    b.FillInto(target, {4, 2, 4}, 1);
    EXPECT_EQ(At(4, 2, 4) & 2047, 1);
    EXPECT_EQ(At(4, 2, 3) & 2047, 2);
    EXPECT_EQ(At(5, 2, 4) & 2047, 3);
    EXPECT_EQ(At(4, 2, 4) >> 14, 1);
}

TEST_F(BluePrintStamp, FacingsAddUpAndExtraBitsAreDropped)
{
    const auto b = BluePrint::FromCells(
        "Two", {1, 2, 1},
        {static_cast<uint16_t>(5 | (3 << 14)), static_cast<uint16_t>(6 | 0x3800)});
    // The first cell has facing 3 and is turned by 2, which wraps round to 1. The second goes from
    // 0 to 2 and loses bits 11 to 13.
    b.FillInto(target, {1, 1, 1}, 2);
    EXPECT_EQ(At(1, 1, 1), 5 | (1 << 14));
    EXPECT_EQ(At(1, 2, 1), 6 | (2 << 14));
}

TEST_F(BluePrintStamp, CellsOutsideTheGridAreCutAndEmptyCellsWriteNothing)
{
    // A filler that the blueprint does not contain shows which cells were left alone.
    grid.assign(grid.size(), 77);
    std::vector<uint16_t> cells(4 * 1 * 4, 9);
    cells[0] = 0;
    const auto b = BluePrint::FromCells("Slab", {4, 1, 4}, cells);
    b.FillInto(target, {0, 0, 7}, 0);
    // Pivot (2, 0, 2): the box spans x -2..1 and z 5..8.
    EXPECT_EQ(At(0, 0, 5), 9);
    EXPECT_EQ(At(1, 0, 7), 9);
    EXPECT_EQ(At(2, 0, 7), 77);
    EXPECT_EQ(At(0, 1, 5), 77);
    int written = 0;
    for (uint16_t c : grid) {
        written += c == 9 ? 1 : 0;
    }
    // Of the 4 × 4 slab only x 0..1 and z 5..7 lie inside the grid.
    EXPECT_EQ(written, 2 * 3);
}

TEST_F(BluePrintStamp, AnEvenFootprintShiftsByOneWhenTurnedHalfway)
{
    const auto b = BluePrint::FromCells("Pair", {2, 1, 1}, {4, 5});
    b.FillInto(target, {4, 0, 4}, 0);
    EXPECT_EQ(At(3, 0, 4), 4);
    EXPECT_EQ(At(4, 0, 4), 5);
    // Without this the 5 at x = 4 would still be there from the first stamp, and the last check
    // would prove nothing.
    grid.assign(grid.size(), 0);
    b.FillInto(target, {4, 0, 4}, 2);
    EXPECT_EQ(At(5, 0, 4) & 2047, 4);
    EXPECT_EQ(At(4, 0, 4) & 2047, 5);
}

} // namespace
} // namespace palomir
