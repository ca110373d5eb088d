/*
 * Sorts a commit's edits by region, then loads, changes and rewrites the stored files of each
 * region and records them in the regions table. Block edits and metadata live in separate files
 * with their own token and time, so a commit may touch either one alone. The whole commit is
 * sorted and checked before the first region is written.
 */
#include "server/RegionMerge.h"

#include "server/ApiCall.h"
#include "server/ServerStore.h"
#include "storage/format/RegionBlockFile.h"
#include "storage/format/RegionKey.h"
#include "storage/format/RegionMetaFile.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace palomir {

namespace {

// Reads a stored region file, or starts an empty one when the region has none yet.
template<class File>
File LoadRegionFile(ServerStore& store, const std::optional<std::string>& token)
{
    std::vector<uint8_t> bytes;
    // Without a token, or when the store has no file for it, the region starts empty. A file that
    // is there but cannot be read throws instead, so that a merge never replaces it with a nearly
    // empty one.
    if (token && store.GetFile(*token, bytes)) {
        if (auto file = File::Read(bytes)) {
            return std::move(*file);
        }
        throw std::runtime_error("a stored region file is damaged");
    }
    return File{};
}

} // namespace

// The map holds pointers into the commit, which must outlive it. A region record without chunks
// makes no entry.
std::map<int64_t, RegionMerge::RegionEdits> RegionMerge::ByRegion(const Commit& commit)
{
    std::map<int64_t, RegionEdits> regions;
    for (const auto& chunk : commit.chunks) {
        regions[RegionKey::RegionOfChunk(chunk.chunkKey)].chunks.push_back(&chunk);
    }
    // One region key may come in several records; they apply in order.
    for (const auto& region : commit.regions) {
        for (const auto& chunk : region.chunks) {
            if (RegionKey::RegionOfChunk(chunk.chunkKey) != region.regionKey) {
                throw ApiError(400, "metadata of a chunk outside its region");
            }
            regions[region.regionKey].meta.push_back(&chunk);
        }
    }
    return regions;
}

void RegionMerge::MergeRegion(ServerStore& store, int64_t worldId, int64_t regionKey,
                              const RegionEdits& edits, int64_t nowMillis)
{
    std::optional<std::string> blockToken;
    std::optional<std::string> metaToken;
    auto row = store.Db().Prepare(
        "SELECT block_token, meta_token FROM regions WHERE world_id = ? AND region_key = ?");
    row->Bind(1, worldId).Bind(2, regionKey);
    if (row->Step()) {
        if (!row->IsNull(0)) {
            blockToken = row->Text(0);
        }
        if (!row->IsNull(1)) {
            metaToken = row->Text(1);
        }
    }
    if (!edits.chunks.empty()) {
        auto file = LoadRegionFile<RegionBlockFile>(store, blockToken);
        for (const auto* chunk : edits.chunks) {
            file.Apply(RegionKey::SlotOfChunk(chunk->chunkKey), chunk->words);
        }
        file.time = nowMillis;
        // A token is made only for a region's first file of this kind; later merges write under
        // the same one.
        if (!blockToken) {
            blockToken = store.NewFileToken();
        }
        store.PutFile(*blockToken, file.Write());
    }
    if (!edits.meta.empty()) {
        auto file = LoadRegionFile<RegionMetaFile>(store, metaToken);
        for (const auto* chunk : edits.meta) {
            file.Apply(*chunk);
        }
        file.time = nowMillis;
        if (!metaToken) {
            metaToken = store.NewFileToken();
        }
        store.PutFile(*metaToken, file.Write());
    }
    // Inserts the region or updates it in place. Parameters 7 and 8 tell which files changed, so
    // the time of an untouched file stays: metadata alone at time 900 leaves a block_time of 100
    // and sets meta_time to 900. The token of an untouched file is written back as it was read. In
    // a new row, the missing file has a null token and time 0.
    store.Db()
        .Prepare("INSERT INTO regions(world_id, region_key, block_token, block_time, meta_token, "
                 "meta_time) VALUES(?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(world_id, region_key) "
                 "DO UPDATE SET block_token = ?3, meta_token = ?5, "
                 "block_time = CASE WHEN ?7 THEN ?4 ELSE block_time END, "
                 "meta_time = CASE WHEN ?8 THEN ?6 ELSE meta_time END")
        ->Bind(1, worldId)
        .Bind(2, regionKey)
        .Bind(3, blockToken ? SqlValue(*blockToken) : SqlValue(nullptr))
        .Bind(4, edits.chunks.empty() ? 0 : nowMillis)
        .Bind(5, metaToken ? SqlValue(*metaToken) : SqlValue(nullptr))
        .Bind(6, edits.meta.empty() ? 0 : nowMillis)
        .Bind(7, int64_t{!edits.chunks.empty()})
        .Bind(8, int64_t{!edits.meta.empty()})
        .Run();
}

void RegionMerge::Apply(ServerStore& store, int64_t worldId, const Commit& commit,
                        int64_t nowMillis)
{
    for (const auto& [regionKey, edits] : ByRegion(commit)) {
        MergeRegion(store, worldId, regionKey, edits, nowMillis);
    }
}

} // namespace palomir
