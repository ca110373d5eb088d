// The storage of a region world.
#pragma once

#include "platform/Json.h"
#include "storage/snapshot/NeoSnapshot.h"
#include "storage/world/WorldDataHandler.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace palomir {

class Texture;
class WorldData;

/// A world the server keeps as regions of 8 × 8 chunks, each with a block file and a metadata
/// file named in the world's manifest. The device keeps the player's edits in two snapshots under
/// the cache folder: id + ".ss" for those the server has not accepted, and id + "_outdate.ss" for
/// those it has accepted but whose region files may not show them yet. Replies are taken on the
/// main thread; the handler must be owned by a `std::shared_ptr`, which requests in flight share.
class NeoWorldData : public WorldDataHandler, public std::enable_shared_from_this<NeoWorldData> {
public:
    /// Where the server keeps one region's files, and since when (Unix milliseconds).
    struct ManifestData {
        std::string blockDataUrl;
        std::string metaDataUrl;
        int64_t blockTimestamp = 0;
        int64_t metaDataTimestamp = 0;

        /// From one element of the manifest's "regions"; absent members give empty texts or 0.
        static ManifestData FromEntry(const Json& entry);
        /// Keeps the newer half of each pair; on equal times the existing one stays.
        void Merge(const ManifestData& other);
    };

    /// Reads both snapshots from `cacheFolder` (which ends with "/"); `cellsPerChunk` is that of
    /// the world's own chunk height. Talks to nobody until `Open`.
    NeoWorldData(int id, int seed, std::string biomeName, int cellsPerChunk,
                 std::string cacheFolder);

    /// The folder of change caches under the data folder.
    static std::string DefaultCacheFolder();

    /// Whether the signed-in player owns the world: only the owner sends the world's rule.
    bool isMine = true;
    /// Made on the server during this visit (created or just migrated): it holds nothing yet.
    bool isNew = false;

    /// Pushes edits left from an earlier run first (unless nothing is pending or the server is
    /// under maintenance), then reads the manifest; `ondone` runs once either has ended.
    void Open(std::function<void()> ondone);
    /// Clears the two cells above the player's stored position, then reads the manifest:
    /// the world's rule, its creature file and its regions. `ondone` runs when the reply has been
    /// read, or at once under maintenance. A failed request leaves the rule unread.
    void LoadManifest(std::function<void()> ondone);
    /// The rule from the manifest's Base64 text; the default for an empty or unreadable one.
    /// Either way it counts as read and unchanged.
    void SetWorldRule(const std::string& base64WorldRule);
    /// The rule has been read from the server (or handed over by a migration); an unread rule is
    /// never sent, even when changed.
    bool IsRuleRead() const { return ruleRead; }
    /// The manifest has been read from the server during this visit.
    bool IsManifestRead() const { return manifestRead; }

    /// Polls a new world's manifest until it lists something, at most `maxTry` + 1 requests 2 s
    /// apart; `ondone` runs when the poll ends, at once under maintenance.
    static void WarmupManifestTillGetSomething(int id, int maxTry, std::function<void()> ondone);

    /// Uploads a new world's preset: `snapshotData` (sealed commit bytes) as its first merge,
    /// and sets the preset's spawn point. `compressedSnapshotData` (the preset as a device change
    /// cache) becomes the world's outdated cache on devices with enough memory, and its pending
    /// one when the server refuses the upload, so the preset is never lost. Then the thumbnail.
    /// `onDone` runs once the server has answered, or at once when nothing can be sent.
    static void ForcePushFromSnapshot(int worldId, std::vector<uint8_t> snapshotData,
                                      std::vector<uint8_t> compressedSnapshotData,
                                      std::shared_ptr<Texture> thumbnail,
                                      std::function<void()> onDone, std::string cacheFolder = {});
    /// Uploads a world's picture (as JPEG) with the preset's spawn point.
    static void PushThumbnail(int worldId, std::shared_ptr<Texture> texture);

    /// The region storage of a whole-file world being migrated, owner only: the old world's
    /// cells become pending edits (written to the device at once) under any edits still pending
    /// from an earlier migration of the world, its rule and placed blueprints are taken over,
    /// and everything is pushed; `onDone` runs when the push has been answered. The manifest is not
    /// read: the migrated cells show through the snapshots.
    static std::shared_ptr<NeoWorldData> Migrate(const WorldData& oldData, int cellsPerChunk,
                                                 std::string cacheFolder,
                                                 std::function<void()> onDone);

    /// Merges the pending edits (and the rule, when the owner changed it) into the server's copy.
    /// One push per world id runs at a time: a later one waits for the earlier, then runs.
    /// `onDone` runs once: true when the server took them or nothing needed sending.
    void Push(std::function<void(bool)> onDone) override;
    /// Tests: the process ended, and with it every push in flight.
    static void ForgetPushesForTests();
    std::function<bool()> PrepareCommit() override;
    void FillChangedData(ChunkCoord coord, std::span<CellWord> voxelMap,
                         std::function<void()> onDone) override;
    void GetMetaData(ChunkCoord coord, MetaListCallback onDone) override;
    void OnBlockDataChanged(ChunkCoord coord, int index, CellWord word) override;
    void OnBlockDataChanged(ChunkCoord coord, std::span<const int> indexes,
                            std::span<const CellWord> words) override;
    void OnMetaDataChanged(ChunkCoord coord, uint16_t index,
                           std::span<const uint8_t> data) override;
    bool IsHaveDataInManifest(ChunkCoord coord) const override;
    bool IsCreatureSourceKnown() const override { return manifestRead || isNew; }
    std::string CacheFolder() const override { return cacheFolder; }

    /// Takes a region's downloaded block data (already decompressed), or nothing when the
    /// server has none or the download failed: outdated edits older than the data are dropped,
    /// the bytes are kept for the handler's lifetime and the chunks waiting for them are filled.
    void OnRegionData(int64_t regionKey, std::optional<std::vector<uint8_t>> bytes);
    /// Takes a region's downloaded metadata (already decompressed), or nothing on failure.
    void OnRegionMetaData(int64_t regionKey, std::optional<std::vector<uint8_t>> bytes);

    const NeoSnapshot& Pending() const { return notPushedYetChanges; }
    const NeoSnapshot& Outdated() const { return serverOutdatedChanges; }
    const std::unordered_map<int64_t, ManifestData>& Manifest() const { return remoteDataManifest; }
    std::string PendingPath() const;
    std::string OutdatedPath() const;

private:
    struct Waiting {
        ChunkCoord coord;
        std::span<CellWord> voxelMap;
        std::function<void()> onDone;
    };
    using MetaList = std::shared_ptr<std::vector<CellMeta>>;

    void ClearAroundStoredPosition();
    void ReadManifest(const std::string& body);
    void RunPush(std::function<void(bool)> onDone);
    /// What was sent with a push, for its answer.
    struct Sent {
        bool rule = false;
        /// The unsent-mobs mark the push carried; 0 when it carried none.
        int creatureMark = 0;
    };
    std::optional<std::vector<uint8_t>> CreatureBytes() const;
    void OnPushed(bool accepted, Sent sent, const std::function<void(bool)>& onDone);
    void RequestRegionData(int64_t regionKey);
    void Fill(ChunkCoord coord, std::span<CellWord> voxelMap, const std::vector<uint8_t>* region);
    void RequestMetaData(int64_t regionKey);
    /// The chunk's list, made (with the snapshots' entries laid over it when the region has no
    /// server metadata) when missing.
    MetaList GetOrCreateMeta(int64_t chunkKey, bool laySnapshots);
    void LaySnapshotMeta(int64_t regionKey);

    std::string cacheFolder;
    bool ruleRead = false;
    bool manifestRead = false;
    NeoSnapshot serverOutdatedChanges;
    NeoSnapshot notPushedYetChanges;
    /// The edits of the push in flight: no longer pending, not yet accepted.
    std::optional<NeoSnapshot> inFlight;
    /// Region block data by region key; nothing when the server has none.
    std::unordered_map<int64_t, std::optional<std::vector<uint8_t>>> cachedRegion;
    /// Chunks waiting for their region's data, in request order.
    std::unordered_map<int64_t, std::vector<Waiting>> requestingRegion;
    /// Per-chunk metadata lists, shared with the chunks that asked for them.
    std::unordered_map<int64_t, MetaList> cacheMetaData;
    /// Per region: listeners waiting for its metadata, or nothing once it has been fetched.
    std::unordered_map<int64_t, std::optional<std::vector<std::function<void()>>>>
        requestingMetaData;
    std::unordered_map<int64_t, ManifestData> remoteDataManifest;
};

} // namespace palomir
