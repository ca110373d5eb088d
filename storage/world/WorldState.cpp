#include "storage/world/WorldState.h"

#include "foundation/commons/Commons.h"
#include "foundation/root/GlobalData.h"
#include "platform/Jobs.h"
#include "platform/Log.h"
#include "storage/world/WorldDataHandler.h"
#include "voxel/data/VoxelData.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <utility>

namespace palomir {

namespace {

constexpr float SPAWN_HEIGHT = 25.0f;
constexpr float ZERO_SQUARED_LENGTH = 1e-10f;

struct State {
    bool hasWorld = false;
    CurrentWorld record;
    std::shared_ptr<WorldDataHandler> handler;
    int modifiedCount = 0;
    bool isDirty = false;
    Event<> onReadyToCommit;
    JobHandle commitJob;
    // Written by the job, read on the main thread once it is joined.
    std::shared_ptr<std::atomic<int64_t>> commitMilliseconds;
};

State& Get()
{
    static State state;
    return state;
}

bool IsZero(glm::vec3 v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z < ZERO_SQUARED_LENGTH;
}

} // namespace

void WorldState::SetCurrent(CurrentWorld record, std::shared_ptr<WorldDataHandler> handler)
{
    CompleteCommit();
    auto& state = Get();
    state.hasWorld = true;
    state.record = record;
    state.handler = std::move(handler);
    state.modifiedCount = 0;
    state.isDirty = false;
}

bool WorldState::IsInWorld()
{
    return Get().hasWorld;
}

bool WorldState::IsReady()
{
    // TODO: also require the world's change log once the whole-file format lands.
    return Get().hasWorld && Get().handler != nullptr;
}

bool WorldState::IsMine()
{
    return Get().hasWorld && Get().record.isMine;
}

const CurrentWorld& WorldState::WorldModelData()
{
    return Get().record;
}

WorldDataHandler* WorldState::WorldData()
{
    return Get().handler.get();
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
        const glm::vec3 record = Get().record.spawnPointPos;
        point = {std::floor(record.x), std::floor(record.y), std::floor(record.z)};
    }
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
    if (!IsMine() || !state.isDirty || !state.handler) {
        return;
    }
    state.onReadyToCommit.Raise();
    state.isDirty = false;
    CompleteCommit();
    auto write = state.handler->PrepareCommit();
    if (!write) {
        return;
    }
    auto milliseconds = std::make_shared<std::atomic<int64_t>>(0);
    state.commitMilliseconds = milliseconds;
    state.commitJob = Jobs::Schedule([write = std::move(write), milliseconds] {
        const auto start = std::chrono::steady_clock::now();
        write();
        const auto spent = std::chrono::steady_clock::now() - start;
        milliseconds->store(std::chrono::duration_cast<std::chrono::milliseconds>(spent).count());
    });
    if (isForceComplete) {
        CompleteCommit();
        return;
    }
    if (GlobalData* root = GlobalData::Instance().Get()) {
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
    state.commitJob.Complete();
    if (state.commitMilliseconds) {
        Log::Info("Backup world in {}ms", state.commitMilliseconds->load());
        state.commitMilliseconds.reset();
    }
}

void WorldState::FillChangedData(ChunkCoord coord, std::span<CellWord> voxelMap,
                                 std::function<void()> onDone)
{
    if (WorldDataHandler* handler = WorldData()) {
        handler->FillChangedData(coord, voxelMap, std::move(onDone));
    } else if (onDone) {
        onDone();
    }
}

void WorldState::OnBlockDataChanged(ChunkCoord coord, int index, CellWord word)
{
    if (WorldDataHandler* handler = WorldData()) {
        try {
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
        handler->OnBlockDataChanged(coord, SporadicBlock{direction, index, blockId}, word);
        ++Get().modifiedCount;
    }
}

void WorldState::OnBlockDataChanged(ChunkCoord coord, std::span<const int> indexes,
                                    std::span<const CellWord> words)
{
    if (WorldDataHandler* handler = WorldData()) {
        handler->OnBlockDataChanged(coord, indexes, words);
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
    }
}

} // namespace palomir
