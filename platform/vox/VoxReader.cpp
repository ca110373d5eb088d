/*
 * Turns the bytes of a voxel-model file into models and a colour table, or into one sentence
 * saying what is wrong. Read checks the header and the main block, then walks the child blocks in
 * file order and hands each body to its block reader as a span that ends with the block. A SIZE
 * block waits in `pendingSize` until its XYZI block completes the model. The colour block may
 * stand anywhere, because voxels hold only indices. Lengths are compared with the bytes left, not
 * added to a position first, so a huge one cannot wrap round.
 */
#include "platform/vox/VoxReader.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace palomir {

namespace {

constexpr size_t HEADER_BYTES = 8;  // magic and version
constexpr size_t CHUNK_HEADER = 12; // id, content size, children size
constexpr size_t SIZE_CONTENT = 12; // three sides
constexpr size_t VOXEL_BYTES = 4;   // x, y, z, colour index
constexpr size_t PALETTE_ENTRIES = 256;
constexpr size_t PALETTE_BYTES = PALETTE_ENTRIES * 4;

// Little-endian whatever the host: 2c 01 00 00 gives 300. Each byte is widened before its shift,
// as 0x80 or more shifted by 24 would not fit a signed int. The caller must know that four bytes
// exist at `at`.
uint32_t Read32(std::span<const uint8_t> b, size_t at)
{
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Compares four bytes without a length check, so callers test the size first; `id` needs four
// characters, padded with a space if shorter.
bool IsId(std::span<const uint8_t> b, size_t at, const char* id)
{
    return std::memcmp(b.data() + at, id, 4) == 0;
}

std::optional<VoxFile> Fail(std::string* error, const char* sentence)
{
    if (error) {
        *error = sentence;
    }
    return std::nullopt;
}

// Each block reader answers the problem with its block, or nothing once it has read it.

const char* ReadSize(std::span<const uint8_t> data, glm::ivec3& size)
{
    if (data.size() < SIZE_CONTENT) {
        return "A model's size block is too short.";
    }
    // Capped so that the value fits an int: ffffffff becomes 2147483647, which the range check
    // below then refuses.
    size = glm::ivec3(static_cast<int>(std::min<uint32_t>(Read32(data, 0), INT32_MAX)),
                      static_cast<int>(std::min<uint32_t>(Read32(data, 4), INT32_MAX)),
                      static_cast<int>(std::min<uint32_t>(Read32(data, 8), INT32_MAX)));
    for (int axis = 0; axis < 3; ++axis) {
        if (size[axis] < 1 || size[axis] > VoxReader::MAX_SIDE) {
            return "A model's size is out of range.";
        }
    }
    return nullptr;
}

const char* ReadVoxels(std::span<const uint8_t> data, VoxModel& model)
{
    if (data.size() < 4) {
        return "A model's voxel block is too short.";
    }
    const size_t count = Read32(data, 0);
    // Dividing the space avoids multiplying the count, which could overflow. A block of 44 bytes
    // holds (44 - 4) / 4 = 10 voxels, so a count of 11 is refused. This has to come before the
    // reserve, or a false count could ask for gigabytes.
    if (count > (data.size() - 4) / VOXEL_BYTES) {
        return "A model claims more voxels than its block holds.";
    }
    model.voxels.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t v = 4 + i * VOXEL_BYTES;
        const glm::ivec3 position(data[v], data[v + 1], data[v + 2]);
        // Coordinates come from unsigned bytes, so only the upper bound needs a test: a side of 16
        // takes 0 to 15.
        if (glm::any(glm::greaterThanEqual(position, model.size))) {
            return "A voxel lies outside its model.";
        }
        model.voxels.push_back({position, data[v + 3]});
    }
    return nullptr;
}

const char* ReadPalette(std::span<const uint8_t> data, std::array<VoxColor, 256>& palette)
{
    if (data.size() < PALETTE_BYTES) {
        return "The voxel model's colour block is too short.";
    }
    // The block's first colour is index 1; its last entry has no index.
    for (size_t i = 0; i + 1 < PALETTE_ENTRIES; ++i) {
        // Bytes 0 to 3 fill entry 1 and bytes 1016 to 1019 fill entry 255; the last four of the
        // 1024 are left unread.
        palette[i + 1] = {data[4 * i], data[4 * i + 1], data[4 * i + 2], data[4 * i + 3]};
    }
    palette[0] = {};
    return nullptr;
}

std::array<VoxColor, 256> MakeDefaultPalette()
{
    // A cube of six levels a channel (blue changing fastest, black left out), then ramps of
    // red, green, blue and grey of ten levels each, between the cube's levels.
    std::array<VoxColor, 256> palette{};
    constexpr uint8_t CUBE[] = {0xff, 0xcc, 0x99, 0x66, 0x33, 0x00};
    constexpr uint8_t RAMP[] = {0xee, 0xdd, 0xbb, 0xaa, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11};
    // The cube gives 6 × 6 × 6 - 1 = 215 colours in entries 1 to 215, and the four ramps give 40
    // in 216 to 255, so the table is filled exactly. Entry 1 is white, entry 2 is ff ff cc and
    // entry 216 is ee 00 00.
    size_t next = 1;
    for (uint8_t r : CUBE) {
        for (uint8_t g : CUBE) {
            for (uint8_t b : CUBE) {
                if (r || g || b) {
                    palette[next++] = {r, g, b, 0xff};
                }
            }
        }
    }
    for (int channel = 0; channel < 4; ++channel) {
        for (uint8_t level : RAMP) {
            const bool grey = channel == 3;
            palette[next++] = {static_cast<uint8_t>(channel == 0 || grey ? level : 0),
                               static_cast<uint8_t>(channel == 1 || grey ? level : 0),
                               static_cast<uint8_t>(channel == 2 || grey ? level : 0), 0xff};
        }
    }
    return palette;
}

} // namespace

const std::array<VoxColor, 256>& VoxReader::DefaultPalette()
{
    // Built on the first call; the language makes this initialisation happen once even when
    // threads race for it.
    static const std::array<VoxColor, 256> palette = MakeDefaultPalette();
    return palette;
}

std::optional<VoxFile> VoxReader::Read(std::span<const uint8_t> bytes, std::string* error)
{
    if (bytes.size() > MAX_BYTES) {
        return Fail(error, "The voxel model is too large.");
    }
    // The size is tested first, so the id comparison and the header reads below stay inside the
    // bytes.
    if (bytes.size() < HEADER_BYTES + CHUNK_HEADER || !IsId(bytes, 0, "VOX ")) {
        return Fail(error, "The file is not a voxel model.");
    }
    VoxFile file;
    file.version = static_cast<int>(Read32(bytes, 4));
    // Stays in place unless a colour block replaces it later.
    file.palette = DefaultPalette();
    if (!IsId(bytes, HEADER_BYTES, "MAIN")) {
        return Fail(error, "The voxel model has no main block.");
    }
    const size_t mainContent = Read32(bytes, HEADER_BYTES + 4);
    const size_t mainChildren = Read32(bytes, HEADER_BYTES + 8);
    size_t at = HEADER_BYTES + CHUNK_HEADER;
    // The second subtraction cannot wrap, because it runs only when the first test has passed. In
    // a file of 100 bytes, 80 are left here: 80 bytes of children pass and 81 do not.
    if (mainContent > bytes.size() - at || mainChildren > bytes.size() - at - mainContent) {
        return Fail(error, "The voxel model's main block runs past the end of the file.");
    }
    // The main block's own content is skipped, and so is anything after its children.
    at += mainContent;
    const size_t end = at + mainChildren;

    std::optional<glm::ivec3> pendingSize;
    // Each round moves on by at least the 12 header bytes, so even empty blocks bring the loop to
    // its end.
    while (at < end) {
        if (end - at < CHUNK_HEADER) {
            return Fail(error, "A block of the voxel model is cut short.");
        }
        const size_t content = Read32(bytes, at + 4);
        const size_t children = Read32(bytes, at + 8);
        const size_t body = at + CHUNK_HEADER;
        if (content > end - body || children > end - body - content) {
            return Fail(error, "A block of the voxel model runs past its end.");
        }
        const std::span<const uint8_t> data = bytes.subspan(body, content);
        if (IsId(bytes, at, "SIZE")) {
            if (data.size() < SIZE_CONTENT) {
                return Fail(error, "A model's size block is too short.");
            }
            if (pendingSize) {
                return Fail(error, "A model has two sizes and no voxels.");
            }
            glm::ivec3 size{0};
            if (const char* problem = ReadSize(data, size)) {
                return Fail(error, problem);
            }
            pendingSize = size;
        } else if (IsId(bytes, at, "XYZI")) {
            if (!pendingSize) {
                return Fail(error, "A model's voxels come before its size.");
            }
            VoxModel model;
            model.size = *pendingSize;
            if (const char* problem = ReadVoxels(data, model)) {
                return Fail(error, problem);
            }
            file.models.push_back(std::move(model));
            // Cleared so that the next voxel block needs a size of its own.
            pendingSize.reset();
        } else if (IsId(bytes, at, "RGBA")) {
            if (const char* problem = ReadPalette(data, file.palette)) {
                return Fail(error, problem);
            }
        }
        // Other blocks (scene graph, materials, layers, cameras) and all nested blocks are
        // skipped whole.
        at = body + content + children;
    }
    if (pendingSize) {
        return Fail(error, "A model has a size but no voxels.");
    }
    if (file.models.empty()) {
        return Fail(error, "The voxel model holds no models.");
    }
    return file;
}

} // namespace palomir
