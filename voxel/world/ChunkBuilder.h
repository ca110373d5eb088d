// Lights and meshes the loaded chunks, nearest first, a little every tick.
#pragma once

#include "platform/Routine.h"
#include "platform/Scene.h"

namespace palomir {

/// The chunk build scheduler on the world's object. Every 0.05 s one tick lights at most one
/// chunk and hands at most one to meshing, the nearest to the player whose side chunks are
/// ready; a second tick collects finished mesh jobs within 20 ms. A forced build does all
/// chunks at once in slices, behind the loading overlay.
class ChunkBuilder : public Component {
public:
    static constexpr float TICK_SECONDS = 0.05f;
    static constexpr double MAX_MS_PER_FRAME = 20.0;
    static constexpr double FORCED_SLICE_MS = 40.0;

    /// Set when a chunk was handed to its mesh job since the last tick began; weather waits
    /// for it to be false.
    static bool HasAnythingToBuild();
    static void SetHasAnythingToBuild(bool value);

    void BuildChunk();
    void CompleteBuildChunk();
    /// Lights and meshes every loaded chunk in slices of 40 ms, optionally behind the loading
    /// overlay; returns at once.
    void ForceBuildSequentially(bool lockWhenBuild);
    bool IsForcedBuildRunning() const { return forcedRunning; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Routine ForcedBuild(double millisecondBreak);
    void RestartTicks();

    RoutineHandle buildTick;
    RoutineHandle forcedBuild;
    bool forcedRunning = false;
    bool destroying = false;
};

} // namespace palomir
