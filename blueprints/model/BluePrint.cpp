/*
 * Reads, writes, identifies and stamps boxes of voxel cells. `FromBytes` picks the layout by the
 * first four bytes; both layouts share the head and tail readers around their own grid, and
 * `Finish` then derives pivot and block count, so it has to run after size and cells are set.
 * `ToBytes` writes the marked layout in the order the readers expect. `FillInto` turns the cells
 * about the pivot and writes those that land inside a target. `Hash` feeds `UniqueId`, which keys
 * the completion count; both are cached on first use, so name and cells must not change
 * afterwards.
 */
#include "blueprints/model/BluePrint.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "foundation/codecs/ByteEncoder.h"
#include "platform/Crypto.h"
#include "platform/Nrbf.h"
#include "platform/Prefs.h"

namespace palomir {
namespace {

// An unmarked file starts with its name length. Read as one, these bytes would mean 0x03020100,
// about 50 million characters, so no ordinary unmarked file is taken for a marked one.
constexpr std::array<uint8_t, 4> MARKER{0, 1, 2, 3};
/// Completion counts are kept per blueprint under this prefix.
constexpr const char* BUILT_COUNT_KEY = "bc_";
// The low 11 bits of a cell word are the block id and the top two the facing: 0x4005 is id 5 with
// facing 1.
constexpr int WORD_ID_MASK = 2047;
constexpr int FACING_SHIFT = 14;

// A bounds-checked little-endian reader: every read past the end is a damaged file.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes, size_t at = 0) : bytes(bytes), at(at) {}

    // A position past the end counts as nothing left; plain subtraction would wrap to a huge
    // unsigned number and let reads through.
    size_t Left() const { return at <= bytes.size() ? bytes.size() - at : 0; }
    size_t At() const { return at; }
    void Seek(size_t to) { at = to; }

    int32_t Int()
    {
        Need(4);
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            // Built unsigned so that the top byte is not shifted into a sign bit: bytes 10 01 00
            // 00 (hex) give 272.
            v |= static_cast<uint32_t>(bytes[at + k]) << (8 * k);
        }
        at += 4;
        return static_cast<int32_t>(v);
    }
    uint8_t Byte()
    {
        Need(1);
        return bytes[at++];
    }
    std::span<const uint8_t> Take(size_t n)
    {
        Need(n);
        const auto part = bytes.subspan(at, n);
        at += n;
        return part;
    }
    std::string Text(int32_t length)
    {
        if (length < 0) {
            throw BlueprintFormatError("negative text length");
        }
        const auto part = Take(static_cast<size_t>(length));
        return {part.begin(), part.end()};
    }

private:
    void Need(size_t n) const
    {
        // Compared with what is left, since `at + n` could overflow for a huge n.
        if (Left() < n) {
            throw BlueprintFormatError("blueprint file ends early");
        }
    }
    std::span<const uint8_t> bytes;
    size_t at;
};

void WriteInt(std::vector<uint8_t>& out, int32_t v)
{
    const auto u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) {
        out.push_back(static_cast<uint8_t>(u >> (8 * k)));
    }
}

void WriteText(std::vector<uint8_t>& out, const std::string& text)
{
    WriteInt(out, static_cast<int32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

struct Head {
    std::string name;
    glm::ivec3 size{0};
    int32_t count = 0;
};

// The cell count must agree with the sizes, and the cells must be in the file, before anything
// is allocated for them.
Head ReadHead(Reader& r, size_t bytesPerCell)
{
    Head head;
    head.name = r.Text(r.Int());
    head.size.x = r.Byte();
    head.size.y = r.Byte();
    head.size.z = r.Byte();
    head.count = r.Int();
    // Each size is one byte, so the product is at most 255 × 255 × 255 = 16,581,375 and fits an
    // int.
    if (head.count < 0 || head.count != head.size.x * head.size.y * head.size.z) {
        throw BlueprintFormatError("blueprint cell count does not match its size");
    }
    if (r.Left() < static_cast<size_t>(head.count) * bytesPerCell) {
        throw BlueprintFormatError("blueprint cells end early");
    }
    return head;
}

// Tail fields are optional, and the bytes left decide what is read: under 4 nothing, from 4 the
// category, from 16 the snap angles too, and beyond 16 the author and perhaps the description.
void ReadTail(Reader& r, BluePrint& b)
{
    const size_t p = r.At();
    const size_t left = r.Left();
    if (left >= 4) {
        b.category = r.Int();
    }
    if (left >= 16) {
        b.snapAngle.x = r.Int();
        b.snapAngle.y = r.Int();
        b.snapAngle.z = r.Int();
    }
    if (left <= 16) {
        return;
    }
    r.Seek(p + 16);
    const int32_t authorLength = r.Int();
    if (authorLength > 0) {
        b.author = r.Text(authorLength);
    }
    if (r.Left() == 0) {
        return;
    }
    const int32_t descriptionLength = r.Int();
    if (descriptionLength < 0) {
        throw BlueprintFormatError("negative description length");
    }
    // A description length beyond the end is cut, not refused: 100 announced with 40 bytes left
    // reads 40.
    const auto shown = std::min(static_cast<size_t>(descriptionLength), r.Left());
    b.description = r.Text(static_cast<int32_t>(shown));
}

} // namespace

// The number of cells is not checked against the size; the caller must pass x·y·z words with z
// running fastest, because `FillInto` indexes the grid by the size alone.
BluePrint BluePrint::FromCells(std::string name, glm::ivec3 size, std::vector<uint16_t> cells)
{
    BluePrint b;
    b.blueprintName = std::move(name);
    b.size = size;
    b.neoBlockMap = std::move(cells);
    b.Finish();
    return b;
}

std::optional<BluePrint> BluePrint::FromBytes(std::span<const uint8_t> bytes)
{
    // `std::equal` reads four bytes, so shorter input has to leave first.
    if (bytes.size() < MARKER.size()) {
        return std::nullopt;
    }
    if (std::equal(MARKER.begin(), MARKER.end(), bytes.begin())) {
        return NeoFromBytes(bytes);
    }
    Reader r(bytes);
    BluePrint b;
    const Head head = ReadHead(r, 1);
    b.blueprintName = head.name;
    b.size = head.size;
    const auto grid = r.Take(static_cast<size_t>(head.count));
    b.blockMap1D.assign(grid.begin(), grid.end());
    const int32_t entries = r.Int();
    // An entry takes five bytes, four of index and one of value. Dividing what is left avoids an
    // overflowing product and bounds the resize below: 12 bytes left allow at most 2 entries.
    if (entries < 0 || r.Left() / 5 < static_cast<size_t>(entries)) {
        throw BlueprintFormatError("blueprint facing list ends early");
    }
    b.directionalMap.resize(static_cast<size_t>(entries));
    for (auto& e : b.directionalMap) {
        e.index = r.Int();
        e.value = r.Byte();
    }
    ReadTail(r, b);
    b.Finish();
    return b;
}

BluePrint BluePrint::NeoFromBytes(std::span<const uint8_t> bytes)
{
    Reader r(bytes, MARKER.size());
    BluePrint b;
    const Head head = ReadHead(r, 2);
    b.blueprintName = head.name;
    b.size = head.size;
    const auto grid = r.Take(static_cast<size_t>(head.count) * 2);
    b.neoBlockMap.resize(static_cast<size_t>(head.count));
    for (size_t i = 0; i < b.neoBlockMap.size(); ++i) {
        b.neoBlockMap[i] = static_cast<uint16_t>(grid[2 * i] | (grid[2 * i + 1] << 8));
    }
    ReadTail(r, b);
    b.Finish();
    return b;
}

std::vector<uint8_t> BluePrint::ToBytes() const
{
    std::vector<uint8_t> out(MARKER.begin(), MARKER.end());
    WriteText(out, blueprintName);
    out.push_back(static_cast<uint8_t>(size.x & 255));
    out.push_back(static_cast<uint8_t>(size.y & 255));
    out.push_back(static_cast<uint8_t>(size.z & 255));
    WriteInt(out, static_cast<int32_t>(neoBlockMap.size()));
    for (const uint16_t cell : neoBlockMap) {
        out.push_back(static_cast<uint8_t>(cell & 255));
        out.push_back(static_cast<uint8_t>(cell >> 8));
    }
    WriteInt(out, category);
    WriteInt(out, snapAngle.x);
    WriteInt(out, snapAngle.y);
    WriteInt(out, snapAngle.z);
    WriteText(out, author);
    WriteText(out, description);
    return out;
}

uint16_t BluePrint::CellAt(int index) const
{
    if (HasWordGrid()) {
        return neoBlockMap[static_cast<size_t>(index)];
    }
    // The binary search relies on entries ascending by index; a cell without an entry faces 0.
    const auto found =
        std::lower_bound(directionalMap.begin(), directionalMap.end(), index,
                         [](const DirectionalEntry& e, int i) { return e.index < i; });
    const int facing = found != directionalMap.end() && found->index == index ? found->value : 0;
    return static_cast<uint16_t>(blockMap1D[static_cast<size_t>(index)] |
                                 ((facing & 3) << FACING_SHIFT));
}

std::vector<uint8_t> BluePrint::DigestInput() const
{
    if (!HasWordGrid()) {
        // Facings are not part of this, so older blueprints with the same name and ids share one
        // identity whatever their facing lists hold.
        return blockMap1D;
    }
    // The cells as a lone array of UInt16: files and records name blueprints by its digest.
    NrbfArrayPtr array = NrbfArray::Make(NrbfType::Of(NrbfPrimitive::UInt16));
    array->elements.reserve(neoBlockMap.size());
    for (const uint16_t cell : neoBlockMap) {
        array->elements.emplace_back(cell);
    }
    return Nrbf::Write(array);
}

const std::vector<uint8_t>& BluePrint::Hash() const
{
    // Empty means not computed yet; once filled it holds at least the 16 digest bytes, even for an
    // unnamed blueprint.
    if (hash.empty()) {
        hash.assign(blueprintName.begin(), blueprintName.end());
        const Crypto::Md5Digest digest = Crypto::Md5(DigestInput());
        hash.insert(hash.end(), digest.begin(), digest.end());
    }
    return hash;
}

const std::string& BluePrint::UniqueId() const
{
    if (uniqueId.empty()) {
        uniqueId = ByteEncoder::ToSafeBase64(Hash());
    }
    return uniqueId;
}

void BluePrint::Finish()
{
    // Halves round down and y stays at the bottom layer: size 5 × 7 × 4 gives pivot (2, 0, 2).
    pivot = {size.x / 2, 0, size.z / 2};
    blockCount = 0;
    if (HasWordGrid()) {
        blockCount = static_cast<int32_t>(std::count_if(neoBlockMap.begin(), neoBlockMap.end(),
                                                        [](uint16_t c) { return c != 0; }));
    } else {
        blockCount = static_cast<int32_t>(
            std::count_if(blockMap1D.begin(), blockMap1D.end(), [](uint8_t c) { return c != 0; }));
    }
}

void BluePrint::FillInto(const BlueprintTarget& target, glm::ivec3 position, int rotation) const
{
    // Keeps the rotation in 0 to 3, negatives included: 5 becomes 1 and -1 becomes 3.
    const int r = rotation & 3;
    const glm::ivec3 origin = position - pivot;
    // The axis passes through the pivot cell, so the pivot always lands on `position`.
    const int axisX = origin.x + size.x / 2;
    const int axisZ = origin.z + size.z / 2;
    const bool words = HasWordGrid();
    int i = 0;
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            // `i` follows storage order, z fastest, and is stepped in the loop header so that
            // skipped cells still count.
            for (int z = 0; z < size.z; ++z, ++i) {
                const uint16_t cell = words ? neoBlockMap[static_cast<size_t>(i)] : CellAt(i);
                const int id = cell & WORD_ID_MASK;
                if (id == 0) {
                    continue;
                }
                const int dx = origin.x + x - axisX;
                const int dz = origin.z + z - axisZ;
                int tx = dx;
                int tz = dz;
                // Turns the offset from the axis. In a 5 × 1 × 3 box the cell (4, 0, 1) has the x
                // and z offset (2, 0); one turn moves it to (0, -2), two to (-2, 0) and three to
                // (0, 2).
                switch (r) {
                case 1:
                    tx = dz;
                    tz = -dx;
                    break;
                case 2:
                    tx = -dx;
                    tz = -dz;
                    break;
                case 3:
                    tx = -dz;
                    tz = dx;
                    break;
                default:
                    break;
                }
                const glm::ivec3 t(axisX + tx, origin.y + y, axisZ + tz);
                // Tested per axis before the index is flattened, because a z just past the edge
                // could otherwise land in a neighbouring column.
                if (t.x < 0 || t.y < 0 || t.z < 0 || t.x >= target.size.x || t.y >= target.size.y ||
                    t.z >= target.size.z) {
                    continue;
                }
                // Cells turn with the building: facing 2 under three turns gives 5 & 3 = 1.
                const int facing = (r + (cell >> FACING_SHIFT)) & 3;
                const auto word = static_cast<uint16_t>(id | (facing << FACING_SHIFT));
                // With a chunk's steps 16, 256 and 1, the cell (3, 2, 5) goes to 48 + 512 + 5 =
                // 565.
                const int at =
                    t.x * target.stride.x + t.y * target.stride.y + t.z * target.stride.z;
                target.cells[static_cast<size_t>(at)] = word & target.mask;
            }
        }
    }
}

int BluePrint::BuiltCount() const
{
    return Prefs::GetInt(BUILT_COUNT_KEY + UniqueId(), 0);
}

void BluePrint::SetBuiltCount(int count) const
{
    Prefs::SetInt(BUILT_COUNT_KEY + UniqueId(), count);
}

} // namespace palomir
