/*
 * Keeps a whole-file world in memory as regions of chunks and turns it into one byte buffer and
 * back. Parsing has two stages: damage in the seed, biome or regions rejects the file, while
 * damage in the blueprint section or the rule's length falls back to defaults. Live cell edits go
 * both into the chunk and into the session's log, and a commit bakes both up front so that its job
 * works on fixed bytes. Chunk lookups add what is missing, and the pointers they return last only
 * until the lists next grow.
 */
#include "storage/legacy/WorldData.h"

#include "foundation/codecs/ByteEncoder.h"
#include "foundation/files/AssetCollection.h"
#include "platform/Log.h"
#include "storage/format/ByteCursor.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "ui/notice/StackedNoticeController.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

namespace palomir {

namespace {

constexpr float NOTICE_SECONDS = 3.0f;
// The name an older biome list used for "Land".
constexpr const char* DEFAULT_BIOME_ALIAS = "Default";
constexpr const char* DEFAULT_BIOME = "Land";

// The counterpart of `ReadPart`: a 32-bit length, then the bytes. An empty part still takes its
// four-byte length.
void WriteBytes(std::vector<uint8_t>& out, std::span<const uint8_t> bytes)
{
    ByteCursor::Write<int32_t>(out, static_cast<int32_t>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

/// A length-prefixed part, or nothing when the prefix is negative or runs past the end.
std::optional<std::span<const uint8_t>> ReadPart(ByteCursor& cursor)
{
    const int32_t length = cursor.Read<int32_t>();
    // Nothing means damage, while a part of length 0 is a valid empty span; `ParseTail` depends on
    // the difference.
    if (!cursor.Ok() || length < 0 || !cursor.Has(static_cast<size_t>(length))) {
        return std::nullopt;
    }
    return cursor.Take(static_cast<size_t>(length));
}

} // namespace

ChunkData* WorldData::Region::FindChunkData(ChunkCoord coord)
{
    // A linear search. The pointer goes into the region's vector and is invalid once another chunk
    // is added there.
    for (auto& [at, chunk] : chunkData) {
        if (at == coord) {
            return &chunk;
        }
    }
    return nullptr;
}

// For parsing only: seed and biome are overwritten by `ParseData`, and the device's blueprint
// progress is not loaded, since the file brings its own.
WorldData::WorldData(int id, std::shared_ptr<WorldSnapshot> session)
    : WorldDataHandler(id, 0, DEFAULT_BIOME), session(std::move(session))
{}

WorldData::WorldData(int id, int seed, std::string biomeName,
                     std::shared_ptr<WorldSnapshot> session)
    : WorldDataHandler(id, seed, std::move(biomeName)), session(std::move(session))
{
    LoadBlueprintProgressInfos();
}

std::unique_ptr<WorldData> WorldData::Parse(int id, std::span<const uint8_t> data,
                                            std::shared_ptr<WorldSnapshot> session)
{
    // `std::make_unique` cannot reach the private constructor, hence the plain `new`.
    std::unique_ptr<WorldData> world(new WorldData(id, std::move(session)));
    const auto offset = world->ParseData(data);
    if (!offset) {
        Log::Warning("The data of world {} is damaged or cut short ({} bytes)", id, data.size());
        return nullptr;
    }
    // Runs only once the regions are read, and its failures do not reject the world.
    world->ParseTail(data, *offset);
    return world;
}

std::optional<size_t> WorldData::ParseData(std::span<const uint8_t> data)
{
    ByteCursor cursor(data);
    const int32_t worldSeed = cursor.Read<int32_t>();
    const auto name = ReadPart(cursor);
    const int32_t regionCount = cursor.Read<int32_t>();
    if (!name || !cursor.Ok() || regionCount < 0) {
        return std::nullopt;
    }
    // Regions gather in a local list and members are set only after the last one is read, so
    // damaged data leaves this object unchanged.
    std::vector<Region> read;
    for (int32_t r = 0; r < regionCount; ++r) {
        Region region;
        region.x = cursor.Read<int32_t>();
        region.z = cursor.Read<int32_t>();
        const int32_t chunkCount = cursor.Read<int32_t>();
        if (!cursor.Ok() || chunkCount < 0) {
            return std::nullopt;
        }
        for (int32_t c = 0; c < chunkCount; ++c) {
            ChunkCoord coord;
            coord.x = cursor.Read<int32_t>();
            coord.z = cursor.Read<int32_t>();
            const auto blocks = ReadPart(cursor);
            // Without a readable block part the cursor's place means nothing, so the creature part
            // is not tried; the check below then rejects the file.
            const auto creatures = blocks ? ReadPart(cursor) : std::nullopt;
            ChunkData chunk;
            if (!creatures || !chunk.ReadBlockData(*blocks) ||
                !chunk.ReadCreatureData(*creatures)) {
                return std::nullopt;
            }
            region.chunkData.emplace_back(coord, std::move(chunk));
        }
        read.push_back(std::move(region));
    }
    seed = worldSeed;
    biomeName.assign(name->begin(), name->end());
    // Renamed on reading, so the next bake writes the current name.
    if (biomeName == DEFAULT_BIOME_ALIAS) {
        biomeName = DEFAULT_BIOME;
    }
    // Appends rather than replaces: the object must have no regions yet, as with the fresh ones
    // `Parse` and `Rebake` use.
    std::move(read.begin(), read.end(), std::back_inserter(regions));
    return cursor.Position();
}

void WorldData::ParseTail(std::span<const uint8_t> data, size_t offset)
{
    ByteCursor cursor(data.subspan(offset));
    const auto progress = ReadPart(cursor);
    // Reset before the first return, so a damaged or missing section leaves empty progress and the
    // default rule rather than those of an earlier file.
    blueprintProgressInfos.clear();
    worldRule = WorldRule();
    if (!progress) {
        Log::Warning("World {} has no readable blueprint section", id);
        return;
    }
    // A section of length 0 means no progress and is not handed to the decoder.
    if (!progress->empty()) {
        blueprintProgressInfos =
            ByteEncoder::FromBytes<std::vector<BlueprintProgressInfo>>(*progress);
    }
    if (cursor.Remaining() == 0) {
        return; // an older file without a rule
    }
    const int32_t declared = cursor.Read<int32_t>();
    if (!cursor.Ok() || declared < 0) {
        Log::Warning("World {} has a damaged rule length", id);
        return;
    }
    if (declared > 0) {
        // The cursor counts from `offset`, but the rule is given the whole buffer. With regions
        // ending at 100 and an empty blueprint part, two lengths take 8 bytes and the rule starts
        // at 108.
        const size_t at = offset + cursor.Position();
        worldRule = WorldRule(data, at, static_cast<size_t>(declared));
    }
}

// `onDone` is not called; the caller gets the exception instead.
void WorldData::Push(std::function<void(bool)> onDone)
{
    (void)onDone;
    StackedNoticeController::Push("Push not available!", NOTICE_SECONDS);
    throw NotImplementedError("a whole-file world is pushed whole, not by its handler");
}

std::function<bool()> WorldData::PrepareCommit()
{
    // Baked here, before the job exists, so later edits cannot reach it. Shared pointers let
    // copies of the returned function use the same buffers, and `false` keeps the chunk caches, so
    // the next commit encodes only changed chunks again.
    auto world = std::make_shared<const std::vector<uint8_t>>(GetBakedData(false));
    auto log = std::make_shared<const std::vector<uint8_t>>(session->Bake());
    // The backup names the record's time as it is now; the job must not read the record.
    std::shared_ptr<const WorldModel> record;
    // The current record may belong to another world; then there is no record to copy and the job
    // makes no backup.
    if (const auto& current = WorldState::WorldModelData(); current && current->Id == id) {
        auto copy = std::make_shared<WorldModel>(*current);
        // The job writes from the baked bytes, so its copy of the record lets go of the world
        // data.
        copy->WorldData.reset();
        record = std::move(copy);
    }
    return [world, log, record, count = session->modified_count, name = LocalName(),
            logName = LocalLogName()] {
        // The log first: over the previous world file it still gives every edit, so a kill
        // between the two writes loses nothing. Without it the old pair stays, whole.
        if (!AssetCollection::SaveBinary(LOG_PATH, logName, *log)) {
            return false;
        }
        // The backup is made even when this write fails; the result reports the world file alone.
        const bool written = AssetCollection::SaveBinary(LOCAL_PATH, name, *world);
        if (record) {
            record->Backup(*world, *log, count);
        }
        return written;
    };
}

std::pair<ChunkData*, WorldData::Region*> WorldData::FindChunkData(ChunkCoord coord)
{
    // Division truncates toward zero: chunks 31 and -31 both give region 0, 32 gives 1 and -32
    // gives -1. Region 0 therefore spans 63 chunks an axis. Rounding down instead would look for
    // stored chunks at negative coordinates in the wrong region.
    const int32_t regionX = coord.x / REGION_CHUNKS;
    const int32_t regionZ = coord.z / REGION_CHUNKS;
    auto region = std::find_if(regions.begin(), regions.end(),
                               [&](const Region& r) { return r.x == regionX && r.z == regionZ; });
    if (region == regions.end()) {
        // Growing the vector may move the regions, so pointers from earlier calls must not be kept
        // across this one.
        regions.push_back(Region{regionX, regionZ, {}});
        region = std::prev(regions.end());
    }
    ChunkData* chunk = region->FindChunkData(coord);
    if (chunk == nullptr) {
        chunk = &region->chunkData.emplace_back(coord, ChunkData{}).second;
    }
    return {chunk, &*region};
}

void WorldData::FillChangedData(ChunkCoord coord, std::span<CellWord> voxelMap,
                                std::function<void()> onDone)
{
    // Even a chunk that was never edited gets an empty entry here, which the next bake writes out.
    ChunkData& chunk = *FindChunkData(coord).first;
    for (const SporadicBlock& cell : chunk.sporadicBlocks) {
        // Both limits are needed: the index comes unchecked from the file, and the caller's map
        // may be shorter than a chunk. Cells outside either are passed over.
        if (cell.IsInChunk() && static_cast<size_t>(cell.index) < voxelMap.size()) {
            voxelMap[static_cast<size_t>(cell.index)] = cell.Word();
        }
    }
    // Called before this method returns, with the map already filled.
    if (onDone) {
        onDone();
    }
}

void WorldData::OnBlockDataChanged(ChunkCoord, int, CellWord)
{
    throw NotImplementedError("a whole-file world stores only placed and broken cells");
}

void WorldData::OnBlockDataChanged(ChunkCoord, std::span<const int>, std::span<const CellWord>)
{
    // Snow and free objects are not kept by whole-file worlds.
}

void WorldData::OnBlockDataChanged(ChunkCoord coord, SporadicBlock block, CellWord)
{
    // The chunk keeps the state that is baked into the world file; the session keeps the same edit
    // for the change log. The full cell word is not stored.
    FindChunkData(coord).first->Add(block);
    session->AddBlock(coord, block);
}

void WorldData::OnMetaDataChanged(ChunkCoord, uint16_t, std::span<const uint8_t>)
{
    StackedNoticeController::Push("Meta data not available!", NOTICE_SECONDS);
    throw NotImplementedError("a whole-file world keeps no cell metadata");
}

void WorldData::OnSpawnCreature(ChunkCoord coord, ChunkData::Creature info)
{
    // Unlike a placed or broken cell, a creature pair goes only into the chunk's list.
    FindChunkData(coord).first->AddCreature(info);
}

void WorldData::OnRemoveCreature(ChunkCoord coord, ChunkData::Creature info)
{
    FindChunkData(coord).first->RemoveCreature(info);
}

std::vector<WorldData::HeatEntry> WorldData::GennerateHeatMap()
{
    std::vector<HeatEntry> heat;
    for (Region& region : regions) {
        for (auto& [coord, chunk] : region.chunkData) {
            // Counts cells whose id is not in the skipped list. A chunk holding only skipped ids
            // is still listed, with count 0.
            const auto count = std::count_if(
                chunk.sporadicBlocks.begin(), chunk.sporadicBlocks.end(),
                [](const SporadicBlock& cell) {
                    return std::find(std::begin(HEAT_SKIPPED_IDS), std::end(HEAT_SKIPPED_IDS),
                                     cell.blockID) == std::end(HEAT_SKIPPED_IDS);
                });
            // The entry points at the live chunk, so the result must be used before chunks are
            // added or the world is rebaked.
            heat.push_back({coord, &chunk, static_cast<int>(count)});
        }
    }
    // Busiest first; equal counts in chunk order, so the result does not depend on the list.
    std::sort(heat.begin(), heat.end(), [](const HeatEntry& a, const HeatEntry& b) {
        if (a.count != b.count) {
            return a.count > b.count;
        }
        // With equal counts, chunk (2, 5) comes before (3, 0), and (2, 1) before (2, 5).
        return a.coord.x != b.coord.x ? a.coord.x < b.coord.x : a.coord.z < b.coord.z;
    });
    return heat;
}

bool WorldData::Rebake(std::span<const uint8_t> data, bool isMine)
{
    // Parsed into a separate object, so damaged data cannot leave this world half replaced. It
    // shares the session but adds nothing to it.
    WorldData read(id, session);
    const auto offset = read.ParseData(data);
    if (!offset) {
        Log::Warning("The new data of world {} is damaged; the world stays as it was", id);
        return false;
    }
    // The old chunks end here, and with them any pointer into them. The session's logged edits are
    // not laid over the new regions by this method.
    regions = std::move(read.regions);
    seed = read.seed;
    biomeName = read.biomeName;
    // For another player's world the blueprint progress and rule are replaced by those in the
    // file, or by the defaults when it has none.
    if (!isMine) {
        ParseTail(data, *offset);
    }
    return true;
}

void WorldData::MergeSnapshot(std::span<const WorldSnapshot* const> worldSnapshots)
{
    // Chunk key → cell index → cell, later logs overwriting earlier ones; ordered by key so the
    // result does not depend on hashing.
    std::map<int32_t, std::map<int32_t, SporadicBlock>> merged;
    // Order matters: if the first log has id 1 at cell 40 and the second has id 2 there, 2 stays.
    // Null entries are passed over.
    for (const WorldSnapshot* log : worldSnapshots) {
        if (log == nullptr) {
            continue;
        }
        for (const auto& [key, cells] : log->Chunks()) {
            auto& chunk = merged[key];
            for (const SporadicBlock& cell : cells) {
                chunk[cell.index] = cell;
            }
        }
    }
    for (const auto& [key, cells] : merged) {
        ChunkData& chunk = *FindChunkData(ChunkCoord::FromContiguousIndex(key)).first;
        // Comes first because `AddNonOrdered` replaces only the first match; a repeated index
        // would otherwise keep its old cell further on.
        chunk.DistinctBlock();
        for (const auto& [index, cell] : cells) {
            chunk.AddNonOrdered(cell);
        }
        // Restores the ascending order that the binary search in `ChunkData::Add` needs for later
        // live edits.
        chunk.SortBlock();
        // Neither adding unordered nor sorting empties the cache, so without this the next bake
        // would return the bytes from before the merge.
        chunk.MarkBlockDataAsDirty();
    }
}

// The order of writes is the file format and has to match `ParseData` and then `ParseTail`. Not
// const, because baking fills the chunks' caches and may drop cells. A "Land" world without
// regions takes 4 + 4 + 4 + 4 = 16 bytes before the blueprint part.
std::vector<uint8_t> WorldData::GetBakedData(bool optimize)
{
    std::vector<uint8_t> out;
    ByteCursor::Write<int32_t>(out, seed);
    WriteBytes(out,
               std::span(reinterpret_cast<const uint8_t*>(biomeName.data()), biomeName.size()));
    ByteCursor::Write<int32_t>(out, static_cast<int32_t>(regions.size()));
    for (Region& region : regions) {
        ByteCursor::Write<int32_t>(out, region.x);
        ByteCursor::Write<int32_t>(out, region.z);
        ByteCursor::Write<int32_t>(out, static_cast<int32_t>(region.chunkData.size()));
        for (auto& [coord, chunk] : region.chunkData) {
            ByteCursor::Write<int32_t>(out, coord.x);
            ByteCursor::Write<int32_t>(out, coord.z);
            WriteBytes(out, chunk.BakedBytesBlockData());
            WriteBytes(out, chunk.BakedBytesCreatureObject());
            // Only after both parts are copied into `out`, since the baked references point at
            // these very caches.
            if (optimize) {
                chunk.MarkBlockDataAsDirty();
                chunk.MarkCreatureDataAsDirty();
            }
        }
    }
    // Written even when there is no progress, because the reader expects this length before the
    // rule's.
    WriteBytes(out, ByteEncoder::ToBytes(blueprintProgressInfos));
    WriteBytes(out, worldRule.ToByte());
    return out;
}

} // namespace palomir
