// The world that is open or being opened, as the rest of the game reaches it.
#pragma once

#include "platform/Event.h"
#include "voxel/cell/CellWord.h"
#include "voxel/cell/ChunkCoord.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace palomir {

class Texture;
class WorldDataHandler;
struct BlueprintProgressInfo;
class WorldModel;
class WorldRule;

/// A shorthand for a record, for tests and tools that make a world current without a list.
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

    using RecordPtr = std::shared_ptr<WorldModel>;

    /// Opens a record through its storage; once it can be entered it becomes the current world
    /// and `callBack(true)` runs. On failure the previous record stays current and
    /// `callBack(false)` runs.
    static void LoadWorld(const RecordPtr& worldModel, std::function<void(bool)> callBack);
    /// Makes a world that has just been made (on the server, or on the device under
    /// maintenance) current at once, with new storage that counts as dirty.
    static void CreateWorld(const RecordPtr& worldModel, int32_t seed,
                            const std::string& biomeName);
    /// The same for a world made from a preset: the record is current at once, its storage
    /// comes once the preset has been uploaded, and then `callback` runs.
    static void CreateWorld(const RecordPtr& worldModel, int32_t seed, const std::string& biomeName,
                            std::vector<uint8_t> presetData,
                            std::vector<uint8_t> compressedSnapshotData,
                            std::shared_ptr<Texture> thumbnail, std::function<void()> callback);
    /// Makes a record with its storage (`WorldData`) current. Commits the previous world's
    /// pending edits first.
    static void SetCurrent(const RecordPtr& worldModel);
    /// The same from a shorthand and a handler.
    static void SetCurrent(CurrentWorld record, std::shared_ptr<WorldDataHandler> handler);
    /// Tests: forgets the current world without writing anything, as the end of a process.
    static void ResetForTests();

    /// A world has been made current (it stays so after leaving it).
    static bool IsInWorld();
    /// The current world's data is loaded; the world scene waits for this.
    static bool IsReady();
    static bool IsMine();
    /// The owner, or a co-builder with a valid key in a world that takes one.
    static bool CanModify();
    /// The world's edits may be sent by this player: the owner, a co-builder with a valid key,
    /// or anybody in a world open to all.
    static bool CanPush();
    /// The current record; null before any world. It stays after leaving the world.
    static const RecordPtr& WorldModelData();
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
    /// device on a worker job, waited for now when `isForceComplete`, else 0.2 s later. A copy
    /// that could not be written leaves the world dirty for the next commit.
    static void Commit(bool isForceComplete);
    /// Waits for a commit job still running.
    static void CompleteCommit();
    /// Uploads the edits made since the world was opened; `onPush` once the storage has
    /// answered, whatever the answer, exactly once. A whole-file world with fewer than two
    /// edits, that is not the player's, or under maintenance, sends nothing and runs it at once.
    static void Push(std::function<void()> onPush);
    /// Brings the current world's edits to the server; `callBack` gets whether they arrived.
    static void PullThenPushSnapshot(std::function<void(bool)> callBack, bool alsoResetWorld,
                                     int tried);

    /// Lays the stored edits over a generated chunk, then runs `onDone` (at once when no world
    /// is current). `voxelMap` must stay alive until `onDone` runs.
    static void FillChangedData(ChunkCoord coord, std::span<CellWord> voxelMap,
                                std::function<void()> onDone);
    /// Fills `voxelMap` (zeroed, a whole chunk of the open world) with the complete cells of a
    /// chunk, for readers that do not own it: a loaded chunk's cells at once, else generated
    /// terrain with the stored edits over it. `voxelMap` must stay alive until `onDone` runs.
    static void FillCompleteData(ChunkCoord coord, std::span<CellWord> voxelMap,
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
    /// One cell's metadata; no bytes removes it. Adds 1 to the edit count and marks the world
    /// dirty, since no cell edit comes with it.
    static void OnMetaDataChanged(ChunkCoord coord, uint16_t index, std::span<const uint8_t> data);

    /// A blueprint placed in the open world, with its guided-build progress.
    static void AddNewBlueprint(BlueprintProgressInfo info, std::vector<uint8_t> progressData);
    /// Forgets the placed blueprint at `index`; an index outside the list is ignored.
    static void RemoveBlueprint(int index);
};

} // namespace palomir
