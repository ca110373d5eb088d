// Laying a commit's edits into a world's stored regions.
#pragma once

#include "storage/format/CommitFormat.h"

#include <cstdint>
#include <map>
#include <vector>

namespace palomir {

class ServerStore;

/// The region files of a world take a commit region by region. Call inside a transaction.
class RegionMerge {
public:
    /// What one region receives from a commit.
    struct RegionEdits {
        std::vector<const ChunkEdit*> chunks;
        std::vector<const ChunkMeta*> meta;
    };

    /// The commit's edits by region. Throws `ApiError` 400 for metadata of a chunk filed under
    /// another region.
    static std::map<int64_t, RegionEdits> ByRegion(const Commit& commit);
    /// Applies one region's edits to its stored files, making them when the region has none.
    /// A region keeps its file names, so its URLs always serve the latest data.
    static void MergeRegion(ServerStore& store, int64_t worldId, int64_t regionKey,
                            const RegionEdits& edits, int64_t nowMillis);
    /// Applies every region of a commit.
    static void Apply(ServerStore& store, int64_t worldId, const Commit& commit, int64_t nowMillis);
};

} // namespace palomir
