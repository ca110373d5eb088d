/*
 * Holds the one current world and routes edits, chunk fills, device commits and uploads to its
 * storage handler. Opening or creating a world first finishes the old one's commit, then adopts
 * the new record with cleared counters. Edits go to the handler and raise a count that Push
 * consults, while a separate dirty flag decides whether Commit does anything. Commit prepares the
 * write on the calling thread, runs it on a worker job, and CompleteCommit joins that job and sets
 * the flag again if the write failed.
 */
#include "storage/world/WorldState.h"

#include "actors/bots/ChillingBot.h"
#include "actors/bots/HintInstructions.h"
#include "foundation/commons/Commons.h"
#include "foundation/files/AssetCollection.h"
#include "foundation/math/CommonMath.h"
#include "foundation/root/GlobalData.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/player/PlayerGlobalInfo.h"
#include "platform/Jobs.h"
#include "platform/Log.h"
#include "storage/legacy/WorldData.h"
#include "storage/legacy/WorldSnapshot.h"
#include "storage/world/WorldDataHandler.h"
#include "storage/worlds/WorldModel.h"
#include "ui/notice/StackedNoticeController.h"
#include "voxel/data/VoxelData.h"
#include "voxel/terrain/BiomeEviromentRule.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <utility>

namespace palomir {

namespace {

constexpr float SPAWN_HEIGHT = 25.0f;
// Compared with a squared length, so vectors shorter than 0.00001 count as zero.
constexpr float ZERO_SQUARED_LENGTH = 1e-10f;
/// A whole-file world with fewer edits than this is not worth an upload.
constexpr int LEAST_EDITS_TO_PUSH = 2;
/// Told when the device refuses a commit; the edits stay in memory and the next one retries.
constexpr const char* NOT_SAVED_NOTICE = "Your device is full: your latest edits are not saved yet";
constexpr float NOT_SAVED_NOTICE_SECONDS = 4.0f;

// The session of the current world. The count and the dirty flag belong to `record` and are reset
// with it in Adopt; the commit fields describe the latest scheduled job.
struct State {
    WorldState::RecordPtr record;
    int modifiedCount = 0;
    bool isDirty = false;
    Event<> onReadyToCommit;
    JobHandle commitJob;
    // Written by the job, read on the main thread once it is joined.
    std::shared_ptr<std::atomic<int64_t>> commitMilliseconds;
    // Shared with the job's lambda, which holds its own reference and so never touches State from
    // the worker.
    std::shared_ptr<std::atomic<bool>> commitWritten;
};

State& Get()
{
    static State state;
    return state;
}

// Zero stands for "no spawn point set" here, so the origin itself cannot be expressed as a spawn.
bool IsZero(glm::vec3 v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z < ZERO_SQUARED_LENGTH;
}

/// Ends the current world's session on the device: its pending edits are written, and the
/// job that writes them is joined, before another handler or record takes its place.
void FinishCurrent()
{
    WorldState::Commit(true);
    // Commit returns early when the world is not the player's or has nothing pending, and an
    // earlier job may still be running then, so the join is repeated here.
    WorldState::CompleteCommit();
}

/// A record that is now open becomes the current world, with a fresh session.
void Adopt(const WorldState::RecordPtr& record)
{
    // Neither commits nor waits, so the old world's work has to be finished before this clears the
    // dirty flag.
    auto& state = Get();
    state.record = record;
    state.modifiedCount = 0;
    state.isDirty = false;
}

/// A new world's storage arrives: a whole-file world gets its device copy at once, so that a
/// kill before the first commit still leaves a world that opens and uploads.
void InstallNewHandler(const WorldState::RecordPtr& record, WorldDataHandler::HandlerPtr handler)
{
    record->WorldData = std::move(handler);
    // The cast gives null for any other storage format, which then gets no copy here.
    if (auto* wholeFile = dynamic_cast<WorldData*>(record->WorldData.get())) {
        AssetCollection::SaveBinary(WorldDataHandler::SAVE_LOCATION, record->LocalName(),
                                    wholeFile->GetBakedData(false));
    }
    // A preset world's handler arrives through a callback, by which time another world may be
    // current; that world must not be marked dirty for this one.
    if (Get().record == record) {
        Get().isDirty = true;
    }
}

} // namespace

void WorldState::LoadWorld(const RecordPtr& worldModel, std::function<void(bool)> callBack)
{
    // The visiting bots plan the next world's places afresh, and its hints come with it.
    ChillingBot::DropVisitPoints();
    HintInstructions::Clear();
    FinishCurrent();
    // The lambda holds the record by shared pointer, keeping it alive until loading answers. Adopt
    // runs before `callBack`, so the caller already sees the new world as current.
    WorldModel::LoadWorld(worldModel, [worldModel, callBack = std::move(callBack)](bool loaded) {
        if (loaded) {
            Adopt(worldModel);
        }
        if (callBack) {
            callBack(loaded);
        }
    });
}

void WorldState::CreateWorld(const RecordPtr& worldModel, int32_t seed,
                             const std::string& biomeName)
{
    FinishCurrent();
    // Adopting comes before the handler is installed: InstallNewHandler marks only the current
    // record dirty, and Adopt would clear that mark if it ran afterwards.
    Adopt(worldModel);
    worldModel->SessionSnapshot = std::make_shared<WorldSnapshot>();
    InstallNewHandler(worldModel, WorldDataHandler::CreateNew(worldModel->Id, seed, biomeName,
                                                              worldModel->serializeVersion,
                                                              worldModel->SessionSnapshot));
}

void WorldState::CreateWorld(const RecordPtr& worldModel, int32_t seed,
                             const std::string& biomeName, std::vector<uint8_t> presetData,
                             std::vector<uint8_t> compressedSnapshotData,
                             std::shared_ptr<Texture> thumbnail, std::function<void()> callback)
{
    FinishCurrent();
    // Until the handler arrives, a record without storage is current but not ready: IsInWorld is
    // true, IsReady is false, and cell edits are dropped because WorldData returns null.
    Adopt(worldModel);
    worldModel->SessionSnapshot = std::make_shared<WorldSnapshot>();
    WorldDataHandler::CreateNew(
        worldModel->Id, seed, biomeName, worldModel->serializeVersion, worldModel->SessionSnapshot,
        std::move(presetData), std::move(compressedSnapshotData), std::move(thumbnail),
        [worldModel, callback = std::move(callback)](WorldDataHandler::HandlerPtr handler) {
            InstallNewHandler(worldModel, std::move(handler));
            if (callback) {
                callback();
            }
        });
}

void WorldState::SetCurrent(const RecordPtr& worldModel)
{
    FinishCurrent();
    Adopt(worldModel);
}

void WorldState::SetCurrent(CurrentWorld record, std::shared_ptr<WorldDataHandler> handler)
{
    auto model = std::make_shared<WorldModel>();
    model->Id = record.id;
    const int player = PlayerGlobalInfo::PlayerId();
    // Player + 1 is merely an id that differs from the signed-in player's, which makes the world
    // somebody else's.
    model->OwnerId = record.isMine ? player : player + 1;
    model->serializeVersion = record.serializeVersion;
    if (!IsZero(record.spawnPointPos)) {
        model->SpawnPoint = CommonMath::ToStringBase64(record.spawnPointPos);
    }
    model->WorldData = std::move(handler);
    model->SessionSnapshot = std::make_shared<WorldSnapshot>();
    SetCurrent(model);
}

void WorldState::ResetForTests()
{
    // A running job is still joined, but pending edits are not committed. Adopting null then
    // leaves IsInWorld false.
    CompleteCommit();
    Adopt(nullptr);
}

bool WorldState::IsInWorld()
{
    return Get().record != nullptr;
}

bool WorldState::IsReady()
{
    // All three conditions are needed because a record can become current before its storage has
    // arrived.
    return IsInWorld() && Get().record->WorldData != nullptr &&
           Get().record->SessionSnapshot != nullptr;
}

bool WorldState::IsMine()
{
    return IsInWorld() && Get().record->IsMine();
}

bool WorldState::CanModify()
{
    return IsInWorld() && Get().record->CanModify();
}

bool WorldState::CanPush()
{
    return CanModify() ||
           (IsInWorld() && Get().record->WorldSetting == WorldPermissionSetting::All);
}

const WorldState::RecordPtr& WorldState::WorldModelData()
{
    return Get().record;
}

WorldDataHandler* WorldState::WorldData()
{
    // The record keeps ownership; the raw pointer is good only while that record holds this
    // handler.
    return IsInWorld() ? Get().record->WorldData.get() : nullptr;
}

WorldRule* WorldState::CurrentRule()
{
    WorldDataHandler* handler = WorldData();
    return handler ? &handler->worldRule : nullptr;
}

glm::vec3 WorldState::SpawnPoint()
{
    glm::vec3 point{0.0f};
    if (const WorldRule* rule = CurrentRule()) {
        point = glm::vec3(rule->SpawnPosition());
    }
    if (IsZero(point)) {
        const glm::vec3 record = IsInWorld() ? Get().record->SpawnPointPos() : glm::vec3(0.0f);
        // Floor rounds downwards for negatives as well, so (-0.5, 30.7, 12.2) becomes (-1, 30,
        // 12).
        point = {std::floor(record.x), std::floor(record.y), std::floor(record.z)};
    }
    // The test follows the flooring, so a record at (0.4, 0.9, 0.2) also counts as unset and gives
    // the middle. With 100 chunks per side that is 100 * 16 * 0.5 = 800 on x and z.
    if (IsZero(point)) {
        const float middle = static_cast<float>(VoxelData::WorldSizeInChunks) * 16.0f * 0.5f;
        return {middle, SPAWN_HEIGHT, middle};
    }
    return point;
}

int WorldState::ModifiedCount()
{
    return Get().modifiedCount;
}

void WorldState::MarkAsDirty()
{
    Get().isDirty = true;
}

bool WorldState::IsDirty()
{
    return Get().isDirty;
}

Event<>& WorldState::OnReadyToCommit()
{
    return Get().onReadyToCommit;
}

void WorldState::Commit(bool isForceComplete)
{
    auto& state = Get();
    WorldDataHandler* handler = WorldData();
    // Only the owner's world with the dirty flag set goes further; the listeners are not called
    // otherwise.
    if (!IsMine() || !state.isDirty || !handler) {
        return;
    }
    state.onReadyToCommit.Raise();
    // Cleared after the listeners, whose changes belong to this commit, and before the join, so
    // that a failure of the previous write can set it again.
    state.isDirty = false;
    CompleteCommit();
    // Runs on the calling thread, and only the callable it returns goes to the worker. An empty
    // one means there is nothing to write.
    auto write = handler->PrepareCommit();
    if (!write) {
        return;
    }
    // Each commit gets fresh result cells; `written` starts false and becomes true only if the
    // write reports success.
    auto milliseconds = std::make_shared<std::atomic<int64_t>>(0);
    auto written = std::make_shared<std::atomic<bool>>(false);
    state.commitMilliseconds = milliseconds;
    state.commitWritten = written;
    state.commitJob = Jobs::Schedule([write = std::move(write), milliseconds, written] {
        const auto start = std::chrono::steady_clock::now();
        written->store(write());
        const auto spent = std::chrono::steady_clock::now() - start;
        milliseconds->store(std::chrono::duration_cast<std::chrono::milliseconds>(spent).count());
    });
    if (isForceComplete) {
        CompleteCommit();
        return;
    }
    if (GlobalData* root = GlobalData::Instance().Get()) {
        // The timer joins whichever job is in the slot when it fires, so a newer commit may be the
        // one it waits for.
        Commons::SetTimeoutUnscaledTime(*root, [] { CompleteCommit(); }, COMMIT_JOIN_SECONDS);
    }
    // Without the root, the next commit or the world's end joins the job.
}

void WorldState::CompleteCommit()
{
    auto& state = Get();
    if (!state.commitJob.IsValid()) {
        return;
    }
    // The results may be read only after this join. Both are reset once read, so a repeated call
    // neither logs nor warns twice.
    state.commitJob.Complete();
    if (state.commitMilliseconds) {
        Log::Info("Backup world in {}ms", state.commitMilliseconds->load());
        state.commitMilliseconds.reset();
    }
    if (state.commitWritten && !state.commitWritten->load()) {
        // A full disk, say: the edits are still in memory, and the next commit tries again.
        state.isDirty = true;
        StackedNoticeController::Push(NOT_SAVED_NOTICE, NOT_SAVED_NOTICE_SECONDS);
    }
    state.commitWritten.reset();
}

void WorldState::Push(std::function<void()> onPush)
{
    auto& state = Get();
    if (!state.record) {
        if (onPush) {
            onPush();
        }
        return;
    }
    // These early exits concern the whole-file format alone; a version above 0 goes straight to
    // the push, whatever its edit count.
    if (state.record->serializeVersion <= 0) {
        // One edit stops here and two go on. The count covers the whole session, since commits do
        // not reset it.
        if (state.modifiedCount < LEAST_EDITS_TO_PUSH) {
            if (onPush) {
                onPush();
            }
            return;
        }
        // Nothing is sent, but the leave flow still hears back, once.
        if (!IsMine() || ServerStateChecker::IsServerMaintaining()) {
            if (onPush) {
                onPush();
            }
            return;
        }
    }
    // A storage may report each attempt; the caller hears of the first answer only.
    auto answered = std::make_shared<bool>(false);
    PullThenPushSnapshot(
        [answered, onPush = std::move(onPush)](bool) {
            // The flag sits behind a shared pointer because std::function can be copied, and each
            // copy would otherwise carry its own bool and answer once more.
            if (*answered) {
                return;
            }
            *answered = true;
            if (onPush) {
                onPush();
            }
        },
        false, 0);
}

void WorldState::PullThenPushSnapshot(std::function<void(bool)> callBack, bool alsoResetWorld,
                                      int tried)
{
    if (!IsInWorld()) {
        if (callBack) {
            callBack(false);
        }
        return;
    }
    WorldModel::PullThenPushSnapshot(Get().record, std::move(callBack), alsoResetWorld, tried);
}

void WorldState::FillChangedData(ChunkCoord coord, std::span<CellWord> voxelMap,
                                 std::function<void()> onDone)
{
    if (WorldDataHandler* handler = WorldData()) {
        // The handler takes over `onDone` and may run it after this call has returned.
        handler->FillChangedData(coord, voxelMap, std::move(onDone));
    } else if (onDone) {
        onDone();
    }
}

void WorldState::FillCompleteData(ChunkCoord coord, std::span<CellWord> voxelMap,
                                  std::function<void()> onDone)
{
    // The size check keeps the copy below from overrunning `voxelMap`. An unpopulated chunk is
    // passed over and its cells are generated instead.
    if (const Chunk* chunk = World::LookupChunk(coord);
        chunk && chunk->IsVoxelMapPopulated() && chunk->Cells().size() == voxelMap.size()) {
        std::copy(chunk->Cells().begin(), chunk->Cells().end(), voxelMap.begin());
        if (onDone) {
            onDone();
        }
        return;
    }
    if (const BiomeEviromentRule* biome = World::BiomeRule()) {
        // The chunk coordinate becomes a cell position: with a ChunkWidth of 16, chunk (2, -1)
        // starts at (32, 0, -16).
        const glm::ivec3 origin{coord.x * VoxelData::ChunkWidth, 0,
                                coord.z * VoxelData::ChunkWidth};
        biome->PopulateChunkBlock(voxelMap, origin, World::Seed());
        biome->BiomeFilter(voxelMap);
    }
    // Stored edits go on last so that they replace generated cells; filling terrain afterwards
    // would erase them. Without a biome rule, they are laid over the map as it was passed in.
    FillChangedData(coord, voxelMap, std::move(onDone));
}

void WorldState::OnBlockDataChanged(ChunkCoord coord, int index, CellWord word)
{
    if (WorldDataHandler* handler = WorldData()) {
        try {
            // A storage that does not support this edit throws; the edit is then logged and left
            // out of the count. The flag is not touched here, so whoever makes the edit also calls
            // MarkAsDirty for Commit to act.
            handler->OnBlockDataChanged(coord, index, word);
        } catch (const NotImplementedError& error) {
            Log::Warning("A cell edit was not stored: {}", error.what());
            return;
        }
        ++Get().modifiedCount;
    }
}

void WorldState::OnBlockDataChanged(ChunkCoord coord, int index, uint8_t direction, uint8_t blockId,
                                    CellWord word)
{
    // The region format keeps the whole word; the whole-file format keeps facing and id.
    if (WorldDataHandler* handler = WorldData()) {
        // The braces follow the order direction, index, id, which differs from the parameter
        // order.
        handler->OnBlockDataChanged(coord, SporadicBlock{direction, index, blockId}, word);
        ++Get().modifiedCount;
    }
}

void WorldState::OnBlockDataChanged(ChunkCoord coord, std::span<const int> indexes,
                                    std::span<const CellWord> words)
{
    if (WorldDataHandler* handler = WorldData()) {
        handler->OnBlockDataChanged(coord, indexes, words);
        // Counts entries, not distinct cells: an index given twice adds 2.
        Get().modifiedCount += static_cast<int>(indexes.size());
    }
}

void WorldState::OnMetaDataChanged(ChunkCoord coord, uint16_t index, std::span<const uint8_t> data)
{
    if (WorldDataHandler* handler = WorldData()) {
        try {
            handler->OnMetaDataChanged(coord, index, data);
        } catch (const NotImplementedError& error) {
            Log::Warning("A cell's metadata was not stored: {}", error.what());
            return;
        }
        ++Get().modifiedCount;
        // No cell changes with it (a sign's text, a checkpoint's setting), so nothing else
        // tells the next commit that there is something to write.
        MarkAsDirty();
    }
}

void WorldState::AddNewBlueprint(BlueprintProgressInfo info, std::vector<uint8_t> progressData)
{
    if (WorldDataHandler* handler = WorldData()) {
        // Replaces any progress already in `info`. With no storage, the blueprint is dropped
        // without a message.
        info.progress = std::move(progressData);
        handler->blueprintProgressInfos.push_back(std::move(info));
    }
}

void WorldState::RemoveBlueprint(int index)
{
    WorldDataHandler* handler = WorldData();
    if (!handler || index < 0 ||
        index >= static_cast<int>(handler->blueprintProgressInfos.size())) {
        return;
    }
    // Later entries move down by one: after removing index 1 of three, the former index 2 is found
    // at 1, so indexes held elsewhere need refreshing.
    handler->blueprintProgressInfos.erase(handler->blueprintProgressInfos.begin() + index);
}

} // namespace palomir
