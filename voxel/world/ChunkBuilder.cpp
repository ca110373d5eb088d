#include "voxel/world/ChunkBuilder.h"

#include "foundation/commons/Commons.h"
#include "platform/Log.h"
#include "ui/loading/LoadingPanel.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

#include <chrono>
#include <limits>

namespace palomir {

namespace {

bool hasAnythingToBuild = false;

using Stopwatch = std::chrono::steady_clock;

double MillisSince(Stopwatch::time_point start)
{
    return std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
}

/// Chunks not yet handed to a mesh build: populated, and not first-time updated. A snapshot
/// may hold chunks destroyed since it was taken, whose coordinate now names another chunk.
bool NotYetBuilt(const Chunk* c)
{
    return c && !c->HaveBeenDestroyed() && c->IsVoxelMapPopulated() && !c->IsFirstTimeUpdate();
}

LockOwner BuilderLock()
{
    return LockOwner::Type<ChunkBuilder>();
}

} // namespace

bool ChunkBuilder::HasAnythingToBuild()
{
    return hasAnythingToBuild;
}

void ChunkBuilder::SetHasAnythingToBuild(bool value)
{
    hasAnythingToBuild = value;
}

void ChunkBuilder::OnCreate()
{
    RestartTicks();
    Commons::SetInterval(*this, [this] { CompleteBuildChunk(); }, TICK_SECONDS);
}

void ChunkBuilder::OnDestroy()
{
    destroying = true;
    StopAllRoutines();
}

void ChunkBuilder::RestartTicks()
{
    if (buildTick) {
        StopRoutine(buildTick);
    }
    // An error in one tick is logged and the ticks go on, so the world never stops building.
    buildTick = Commons::SetInterval(
        *this,
        [this] {
            try {
                BuildChunk();
            } catch (const std::exception& e) {
                Log::Error("Error in BuildChunk: {}", e.what());
            }
        },
        TICK_SECONDS);
}

void ChunkBuilder::BuildChunk()
{
    hasAnythingToBuild = false;
    World* world = World::Instance();
    if (!world) {
        return;
    }
    const auto snapshot = World::ActiveChunks().Snapshot();
    const ChunkCoord player = world->PlayerChunkCoord();

    Chunk* toLight = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& chunk : snapshot) {
        if (!NotYetBuilt(chunk.get()) || chunk->IsLit() ||
            !chunk->IsAllChunkAroundExistAndNotDestroyed()) {
            continue;
        }
        const float d = ChunkCoord::SqrDistance(player, chunk->Coord());
        if (d < best) {
            best = d;
            toLight = chunk.get();
        }
    }
    if (toLight) {
        toLight->EmmitLightWhenInit();
    }

    Chunk* toMesh = nullptr;
    best = std::numeric_limits<float>::max();
    for (const auto& chunk : snapshot) {
        // A hidden chunk cannot build; picking it would hold `hasAnythingToBuild` set for good.
        if (!NotYetBuilt(chunk.get()) || !chunk->IsActive() || !chunk->IsLit() ||
            !chunk->IsAllChunkAroundEmmitLight()) {
            continue;
        }
        const float d = ChunkCoord::SqrDistance(player, chunk->Coord());
        if (d < best) {
            best = d;
            toMesh = chunk.get();
        }
    }
    if (toMesh) {
        hasAnythingToBuild = true;
        toMesh->UpdateChunk(true, true);
    }
}

void ChunkBuilder::CompleteBuildChunk()
{
    const auto start = Stopwatch::now();
    const auto& entries = World::ActiveChunks().Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (Chunk* chunk = entries[i].get()) {
            chunk->TryToCompleteBuild();
        }
        if (MillisSince(start) > MAX_MS_PER_FRAME) {
            break;
        }
    }
}

void ChunkBuilder::ForceBuildSequentially(bool lockWhenBuild)
{
    // A build still running works over chunks a rebuild has just destroyed: the new one
    // replaces it (and its ending releases the overlay before the new one takes it).
    if (forcedBuild) {
        StopRoutine(forcedBuild);
        forcedBuild = {};
    }
    if (lockWhenBuild) {
        LoadingPanel::Lock(BuilderLock());
    }
    forcedBuild = StartRoutine(ForcedBuild(FORCED_SLICE_MS));
}

Routine ChunkBuilder::ForcedBuild(double millisecondBreak)
{
    forcedRunning = true;
    struct Ending {
        ChunkBuilder* builder;
        ~Ending()
        {
            builder->forcedRunning = false;
            LoadingPanel::Unlock(BuilderLock());
            if (!builder->destroying && builder->Owner().ActiveInHierarchy()) {
                builder->RestartTicks();
            }
        }
    } ending{this};

    auto snapshot = World::ActiveChunks().Snapshot();
    auto anyUnpopulated = [&] {
        for (const auto& c : snapshot) {
            if (!c->IsVoxelMapPopulated() && !c->HaveBeenDestroyed()) {
                return true;
            }
        }
        return false;
    };
    while (anyUnpopulated()) {
        co_await EndOfFrame();
    }
    co_await EndOfFrame();
    // The stopwatch times this routine's own work: started before a wait, it would also count
    // the frame, and frames slower than a slice would let one chunk through each.
    auto watch = Stopwatch::now();

    for (const auto& chunk : snapshot) {
        if (NotYetBuilt(chunk.get()) && !chunk->IsLit() &&
            chunk->IsAllChunkAroundExistAndNotDestroyed()) {
            chunk->EmmitLightWhenInit();
        }
        if (MillisSince(watch) > millisecondBreak) {
            co_await EndOfFrame();
            watch = Stopwatch::now();
        }
    }
    co_await EndOfFrame();
    watch = Stopwatch::now();
    for (const auto& chunk : snapshot) {
        if (NotYetBuilt(chunk.get()) && chunk->IsActive() && chunk->IsLit() &&
            chunk->IsAllChunkAroundEmmitLight()) {
            chunk->UpdateChunk(true, true);
            hasAnythingToBuild = true;
        }
        if (MillisSince(watch) > millisecondBreak) {
            co_await EndOfFrame();
            watch = Stopwatch::now();
        }
    }
    co_await EndOfFrame();
}

} // namespace palomir
