// The world that is open or being opened, as the rest of the game reaches it.
#pragma once

#include "platform/Event.h"
#include "voxel/cell/CellWord.h"
#include "voxel/cell/ChunkCoord.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <span>

namespace palomir {

class WorldDataHandler;
class WorldRule;

/// What the storage needs to know of the current world's record.
struct CurrentWorld {
    int id = 0;
    /// The signed-in player owns the world; only owners write the device copy.
    bool isMine = false;
    /// 0 or below for the whole-file format.
    int serializeVersion = 10;
    /// The record's spawn point, used when the world's rule has none.
    glm::vec3 spawnPointPos{0.0f};
};

/// The one way into the current world's storage: who it belongs to, where players appear, and
/// every cell change, fill and commit. Main thread only; the device commit writes a copy on a
/// worker job.
class WorldState {
public:
    /// Seconds of real time after which a scheduled commit is joined.
    static constexpr float COMMIT_JOIN_SECONDS = 0.2f;

    /// Makes a world current with its storage. Finishes the commit of the previous world first.
    // TODO: take the world's record from the world list's record type once it lands.
    static void SetCurrent(CurrentWorld record, std::shared_ptr<WorldDataHandler> handler);

    /// A world has been made current (it stays so after leaving it).
    static bool IsInWorld();
    /// The current world's data is loaded; the world scene waits for this.
    static bool IsReady();
    static bool IsMine();
    static const CurrentWorld& WorldModelData();
    /// The current world's storage; null before any world.
    static WorldDataHandler* WorldData();
    /// The current world's rule; null before any world. Fetch it each time: loading replaces it.
    static WorldRule* CurrentRule();
    /// The rule's spawn cell, else the record's spawn point floored to a cell, else the middle
    /// of the world at height 25.
    static glm::vec3 SpawnPoint();
    /// Cells changed since the world was opened.
    static int ModifiedCount();

    static void MarkAsDirty();
    static bool IsDirty();
    /// Raised by `Commit` before the commit is taken, so changes made by listeners belong to it.
    static Event<>& OnReadyToCommit();
    /// In the player's own world with pending changes: takes a copy of them and writes it to the
    /// device on a worker job, waited for now when `isForceComplete`, else 0.2 s later.
    static void Commit(bool isForceComplete);
    /// Waits for a commit job still running.
    static void CompleteCommit();

    /// Lays the stored edits over a generated chunk, then runs `onDone` (at once when no world
    /// is current). `voxelMap` must stay alive until `onDone` runs.
    static void FillChangedData(ChunkCoord coord, std::span<CellWord> voxelMap,
                                std::function<void()> onDone);

    /// One edited cell; the word as the chunk stores it. Adds 1 to the edit count.
    static void OnBlockDataChanged(ChunkCoord coord, int index, CellWord word);
    /// The same for a single-cell edit of the chunk layer; `direction` and `blockId` travel
    /// with the word for storage formats that keep them apart.
    static void OnBlockDataChanged(ChunkCoord coord, int index, uint8_t direction, uint8_t blockId,
                                   CellWord word);
    /// Edited cells, pairwise; adds their number to the edit count.
    static void OnBlockDataChanged(ChunkCoord coord, std::span<const int> indexes,
                                   std::span<const CellWord> words);
    static void OnMetaDataChanged(ChunkCoord coord, uint16_t index, std::span<const uint8_t> data);
};

} // namespace palomir
