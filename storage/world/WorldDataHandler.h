// The storage of one world, whatever its format.
#pragma once

#include "storage/format/CommitFormat.h"
#include "storage/legacy/SporadicBlock.h"
#include "storage/world/BlueprintProgressInfo.h"
#include "storage/world/WorldRule.h"
#include "voxel/cell/CellWord.h"
#include "voxel/cell/ChunkCoord.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace palomir {

class Texture;
class WorldModel;
class WorldSnapshot;

/// A call that the world's storage format does not support; nothing was stored. It ends only
/// the call: the facade logs it and goes on.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// The storage of one world: records its edits, lays them over generated chunks, writes them
/// to the device and merges them into the server's copy. Main thread only, except the work
/// that `PrepareCommit` hands out.
class WorldDataHandler {
public:
    using HandlerPtr = std::shared_ptr<WorldDataHandler>;

    /// The storage of a world that has just been made: region storage while the server is up
    /// and `serializeVersion` is above 0, else the whole-file format, which logs its edits in
    /// `session`.
    static HandlerPtr CreateNew(int id, int seed, const std::string& biomeName,
                                int serializeVersion, std::shared_ptr<WorldSnapshot> session);
    /// The same for a world made from a preset: the preset is uploaded as the world's first
    /// change, and `callback` receives the handler on every path, perhaps in a later frame.
    static void CreateNew(int id, int seed, const std::string& biomeName, int serializeVersion,
                          std::shared_ptr<WorldSnapshot> session, std::vector<uint8_t> presetData,
                          std::vector<uint8_t> compressedSnapshotData,
                          std::shared_ptr<Texture> thumbnail,
                          std::function<void(HandlerPtr)> callback);
    /// The region storage of a record; `ondone` runs once the handler has read what the world
    /// needs before it is entered, perhaps inside this call.
    static HandlerPtr BuildWorldDataNeo(const WorldModel& worldModel, std::function<void()> ondone);

    WorldDataHandler(int id, int seed, std::string biomeName);
    virtual ~WorldDataHandler() = default;
    WorldDataHandler(const WorldDataHandler&) = delete;
    WorldDataHandler& operator=(const WorldDataHandler&) = delete;

    /// Negative for worlds made on the device while the server was away.
    int id;
    int seed;
    std::string biomeName;
    /// Where the world's creature file lies on the server; empty when unknown.
    std::string creatureDataUrl;
    /// The owner's rule; the default until the stored one has been read.
    WorldRule worldRule;
    /// Blueprints placed in the world, with their guided-build progress.
    std::vector<BlueprintProgressInfo> blueprintProgressInfos;

    /// The folder of whole-file worlds and blueprint progress files under the data folder.
    static constexpr const char* SAVE_LOCATION = "World/";
    /// "p_" + id + ".bpp".
    std::string BlueprintProgressFileName() const;
    /// Reads the placed blueprints from their file; none when it is missing or unreadable.
    void LoadBlueprintProgressInfos();
    /// Replaces the file with the placed blueprints; a failure is logged.
    void SaveBlueprintProgressInfos() const;

    /// Uploads the pending edits; `onDone` gets whether the server took them.
    virtual void Push(std::function<void(bool)> onDone) = 0;
    /// Copies, on the main thread, everything the device commit writes, and returns the work
    /// that writes the copy: it runs on a worker thread, touches nothing else, and answers
    /// whether everything was written. Empty when the format writes nothing.
    virtual std::function<bool()> PrepareCommit() { return {}; }

    /// Lays the stored edits over the freshly generated cells of a chunk and then runs
    /// `onDone`, perhaps in a later frame; `voxelMap` must stay alive until then.
    virtual void FillChangedData(ChunkCoord coord, std::span<CellWord> voxelMap,
                                 std::function<void()> onDone) = 0;

    /// A chunk's per-cell metadata list. The list is shared: its holder sees later changes.
    using MetaListCallback = std::function<void(const std::shared_ptr<std::vector<CellMeta>>&)>;
    /// Hands the chunk's metadata list to `onDone`, perhaps after a download.
    // By value: an override keeps the callback until the download has come in.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void GetMetaData(ChunkCoord coord, MetaListCallback onDone)
    {
        (void)coord;
        onDone(std::make_shared<std::vector<CellMeta>>());
    }

    /// The folder of the world's device caches (ending with "/"); empty for the data folder's.
    virtual std::string CacheFolder() const { return {}; }
    /// Whether `creatureDataUrl` can be trusted: the server was asked, or has nothing yet.
    virtual bool IsCreatureSourceKnown() const { return true; }

    /// One edited cell.
    virtual void OnBlockDataChanged(ChunkCoord coord, int index, CellWord word) = 0;
    /// A cell placed or broken by the player, with its facing and low id bits apart, for
    /// formats that keep them so. The others record the word.
    virtual void OnBlockDataChanged(ChunkCoord coord, SporadicBlock block, CellWord word)
    {
        OnBlockDataChanged(coord, block.index, word);
    }
    /// Edited cells, pairwise.
    virtual void OnBlockDataChanged(ChunkCoord coord, std::span<const int> indexes,
                                    std::span<const CellWord> words) = 0;
    /// One cell's metadata; no bytes means removed.
    virtual void OnMetaDataChanged(ChunkCoord coord, uint16_t index,
                                   std::span<const uint8_t> data) = 0;
    /// The server holds data for the chunk's region.
    virtual bool IsHaveDataInManifest(ChunkCoord coord) const = 0;
};

} // namespace palomir
