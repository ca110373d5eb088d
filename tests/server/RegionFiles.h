// Commits as a device sends them, and region files read back the way a device reads them.
#pragma once

#include "storage/format/CommitFormat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace palomir {

/// Builds one commit, sealed as the device uploads it.
class CommitBuilder {
public:
    CommitBuilder& Cell(int32_t chunkX, int32_t chunkZ, int index, uint16_t word);
    CommitBuilder& Meta(int32_t chunkX, int32_t chunkZ, int index, const std::string& data);
    std::string Sealed() const;

private:
    Commit commit;
};

/// The word of a cell in a region file as served: 0 when the file holds none.
uint16_t WordAt(const std::string& regionFile, int32_t chunkX, int32_t chunkZ, int index);
/// The byte count stored for a chunk's words.
int ChunkBytes(const std::string& regionFile, int32_t chunkX, int32_t chunkZ);
/// The metadata of a cell in a region metadata file; nothing when absent.
std::optional<std::string> MetaAt(const std::string& metaFile, int32_t chunkX, int32_t chunkZ,
                                  int index);
int64_t FileTime(const std::string& file);

} // namespace palomir
