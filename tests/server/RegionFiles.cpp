/*
 * Builds commits for upload and decodes the files the server hands back. Cell and Meta gather
 * edits in one commit, which Sealed serialises and compresses. The readers walk a file from the
 * front, since the length of each record decides where the next one begins, and they share one
 * bounds-checked read.
 */
#include "tests/server/RegionFiles.h"

#include "foundation/codecs/ByteEncoder.h"

#include <cstring>

namespace palomir {

namespace {

int64_t Key(int32_t x, int32_t z)
{
    // The casts through uint32_t keep a negative z from spreading its sign into x's half: (1, -1)
    // becomes 0x00000001FFFFFFFF.
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) |
                                static_cast<uint32_t>(z));
}

template<class T>
T At(const std::string& bytes, size_t offset)
{
    // A read past the end yields 0, which callers take as an empty entry. memcpy is used because
    // offsets need not be aligned.
    T value{};
    if (offset + sizeof(T) <= bytes.size()) {
        std::memcpy(&value, bytes.data() + offset, sizeof(T));
    }
    return value;
}

// Offset of a chunk's entry in a block file: after the header, past the slots before it.
size_t EntryOffset(const std::string& file, int32_t chunkX, int32_t chunkZ)
{
    // Masking also maps negative coordinates into 0 to 7: chunk x -1 gives 7. Chunk (2, 5) has
    // slot 2 + 8 * 5 = 42.
    const int slot = (chunkX & 7) + 8 * (chunkZ & 7);
    size_t offset = 12;
    for (int i = 0; i < slot; ++i) {
        offset += 2 + At<uint16_t>(file, offset);
    }
    return offset;
}

} // namespace

CommitBuilder& CommitBuilder::Cell(int32_t chunkX, int32_t chunkZ, int index, uint16_t word)
{
    const auto key = Key(chunkX, chunkZ);
    auto chunk = std::find_if(commit.chunks.begin(), commit.chunks.end(),
                              [&](const ChunkEdit& c) { return c.chunkKey == key; });
    // A chunk appears once in the commit however many cells it gets, and a repeated index
    // overwrites the earlier word.
    if (chunk == commit.chunks.end()) {
        commit.chunks.push_back({key, {}});
        chunk = commit.chunks.end() - 1;
    }
    if (chunk->words.size() <= static_cast<size_t>(index)) {
        // Skipped cells are filled with 0, the word that leaves the stored one alone in a merge.
        chunk->words.resize(index + 1, 0);
    }
    chunk->words[index] = word;
    return *this;
}

CommitBuilder& CommitBuilder::Meta(int32_t chunkX, int32_t chunkZ, int index,
                                   const std::string& data)
{
    // Unlike Cell, each call adds a region record of its own, so two calls for one region yield
    // two records with the same key.
    RegionMetaEdit region{Key(chunkX >> 3, chunkZ >> 3), {}};
    region.chunks.push_back(
        {Key(chunkX, chunkZ),
         {{static_cast<uint16_t>(index), std::vector<uint8_t>(data.begin(), data.end())}}});
    commit.regions.push_back(std::move(region));
    return *this;
}

std::string CommitBuilder::Sealed() const
{
    const auto sealed = ByteEncoder::Compress(CommitFormat::Write(commit));
    return std::string(sealed.begin(), sealed.end());
}

uint16_t WordAt(const std::string& file, int32_t chunkX, int32_t chunkZ, int index)
{
    const auto entry = EntryOffset(file, chunkX, chunkZ);
    const auto length = At<uint16_t>(file, entry);
    // The length counts bytes: with 8 stored, index 3 starts at byte 6 and is read, while index 4
    // is not.
    if (static_cast<size_t>(index) * 2 >= length) {
        return 0;
    }
    return At<uint16_t>(file, entry + 2 + static_cast<size_t>(index) * 2);
}

int ChunkBytes(const std::string& file, int32_t chunkX, int32_t chunkZ)
{
    return At<uint16_t>(file, EntryOffset(file, chunkX, chunkZ));
}

std::optional<std::string> MetaAt(const std::string& file, int32_t chunkX, int32_t chunkZ,
                                  int index)
{
    // After 12 header bytes, each chunk has an 8-byte key and a 2-byte cell count. Each cell then
    // has a 2-byte index, a 2-byte length and its data.
    size_t offset = 12;
    while (offset + 10 <= file.size()) {
        const auto key = At<int64_t>(file, offset);
        const auto count = At<uint16_t>(file, offset + 8);
        offset += 10;
        for (int i = 0; i < count; ++i) {
            const auto cell = At<uint16_t>(file, offset);
            const auto length = At<uint16_t>(file, offset + 2);
            if (key == Key(chunkX, chunkZ) && cell == index) {
                return file.substr(offset + 4, length);
            }
            offset += 4 + length;
        }
    }
    return std::nullopt;
}

int64_t FileTime(const std::string& file)
{
    return At<int64_t>(file, 0);
}

} // namespace palomir
