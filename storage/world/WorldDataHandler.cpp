/*
 * Picks the storage format of a world and builds its handler, and keeps the placed blueprints in a
 * file per world on the device. A new world with a preset is uploaded first, and its handler is
 * built once the server has answered, on devices with little memory after a further wait. Region
 * handlers are opened before they are returned, so their loading may still be running when the
 * caller receives them.
 */
#include "storage/world/WorldDataHandler.h"

#include "foundation/codecs/ByteEncoder.h"
#include "foundation/commons/Commons.h"
#include "foundation/files/AssetCollection.h"
#include "foundation/files/DataManager.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/net/DataCenter.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "storage/legacy/WorldData.h"
#include "storage/world/NeoWorldData.h"
#include "storage/worlds/WorldModel.h"
#include "ui/loading/LoadingPanel.h"
#include "voxel/data/VoxelData.h"

#include <utility>

namespace palomir {
namespace {

constexpr const char* FAKE_LOCK = "fake";
// Devices below this much memory wait for the server to build a preset world's regions.
constexpr int64_t PRESET_CACHE_MEMORY_MB = 5001;
constexpr float PRESET_WAIT_SECONDS = 8.0f;
constexpr int PRESET_MANIFEST_TRIES = 10;

std::shared_ptr<NeoWorldData> RegionHandler(int id, int seed, const std::string& biomeName,
                                            int serializeVersion)
{
    // The constructor reads both snapshots with this count, so it has to come from the world's own
    // version before the handler exists.
    const int cellsPerChunk =
        VoxelData::HeightForVersion(serializeVersion) * VoxelData::SqrChunkWidth;
    return std::make_shared<NeoWorldData>(id, seed, biomeName, cellsPerChunk,
                                          NeoWorldData::DefaultCacheFolder());
}

} // namespace

WorldDataHandler::WorldDataHandler(int id, int seed, std::string biomeName)
    : id(id), seed(seed), biomeName(std::move(biomeName))
{}

std::string WorldDataHandler::BlueprintProgressFileName() const
{
    return "p_" + std::to_string(id) + ".bpp";
}

void WorldDataHandler::LoadBlueprintProgressInfos()
{
    const std::string path =
        DataManager::PersistentDataPath() + "/" + SAVE_LOCATION + BlueprintProgressFileName();
    // Missing or present, the file decides the whole list: progress held in memory but not yet
    // saved is dropped.
    if (!Files::Exists(path)) {
        blueprintProgressInfos.clear();
        return;
    }
    const auto bytes = AssetCollection::LoadBinary(SAVE_LOCATION, BlueprintProgressFileName());
    blueprintProgressInfos =
        bytes ? ByteEncoder::FromBytes<std::vector<BlueprintProgressInfo>>(*bytes)
              : std::vector<BlueprintProgressInfo>{};
}

void WorldDataHandler::SaveBlueprintProgressInfos() const
{
    AssetCollection::SaveBinary(SAVE_LOCATION, BlueprintProgressFileName(),
                                ByteEncoder::ToBytes(blueprintProgressInfos));
}

WorldDataHandler::HandlerPtr WorldDataHandler::CreateNew(int id, int seed,
                                                         const std::string& biomeName,
                                                         int serializeVersion,
                                                         std::shared_ptr<WorldSnapshot> session)
{
    if (!ServerStateChecker::IsServerMaintaining() && serializeVersion > 0) {
        // Nothing waits for the manifest of a new world: the server has nothing for it yet.
        auto handler = RegionHandler(id, seed, biomeName, serializeVersion);
        // Set before `Open` so that the creature source counts as known while the manifest is
        // still unread.
        handler->isNew = true;
        handler->Open({});
        return handler;
    }
    return std::make_shared<WorldData>(id, seed, biomeName, std::move(session));
}

void WorldDataHandler::CreateNew(int id, int seed, const std::string& biomeName,
                                 int serializeVersion, std::shared_ptr<WorldSnapshot> session,
                                 std::vector<uint8_t> presetData,
                                 std::vector<uint8_t> compressedSnapshotData,
                                 std::shared_ptr<Texture> thumbnail,
                                 std::function<void(HandlerPtr)> callback)
{
    if (!presetData.empty() && !ServerStateChecker::IsServerMaintaining()) {
        // Holds the session until the upload is answered. The overload it calls checks for
        // maintenance again, so a world whose upload began with the server up can still end in the
        // whole-file format.
        auto deliver = [id, seed, biomeName, serializeVersion, session,
                        callback = std::move(callback)] {
            if (callback) {
                callback(CreateNew(id, seed, biomeName, serializeVersion, session));
            }
        };
        NeoWorldData::ForcePushFromSnapshot(
            id, std::move(presetData), std::move(compressedSnapshotData), std::move(thumbnail),
            [id, deliver] {
                LoadingPanel::Lock(FAKE_LOCK);
                LoadingPanel::Unlock(FAKE_LOCK);
                Component* owner = DataCenter::PersistentOwner();
                // At 5001 MB the handler is delivered at once, at 5000 MB only after the wait. The
                // timer needs an owner, so without one delivery is immediate as well.
                if (Device::SystemMemoryMegabytes() >= PRESET_CACHE_MEMORY_MB || !owner) {
                    deliver();
                    return;
                }
                // Without the preset's device copy, wait until the server has built its regions.
                Commons::SetTimeoutUnscaledTime(
                    *owner,
                    [id, deliver] {
                        // With 10 tries the poll sends at most 11 requests 2 s apart: after the
                        // first 8 s, up to 20 s of pauses plus the requests themselves. `deliver`
                        // runs even if the manifest still lists nothing.
                        NeoWorldData::WarmupManifestTillGetSomething(id, PRESET_MANIFEST_TRIES,
                                                                     deliver);
                    },
                    PRESET_WAIT_SECONDS);
            });
        return;
    }
    HandlerPtr handler = CreateNew(id, seed, biomeName, serializeVersion, std::move(session));
    if (callback) {
        callback(std::move(handler));
    }
}

WorldDataHandler::HandlerPtr WorldDataHandler::BuildWorldDataNeo(const WorldModel& worldModel,
                                                                 std::function<void()> ondone)
{
    auto handler = RegionHandler(worldModel.Id, worldModel.seed, worldModel.BiomeName,
                                 worldModel.serializeVersion);
    // The field starts as true and `Open` may push leftover edits straight away, so a visitor's
    // handler must be marked first, or it would pass for the owner's.
    handler->isMine = worldModel.IsMine();
    // `ondone` can run before this function returns, so it must not rely on the caller already
    // holding the handler.
    handler->Open(std::move(ondone));
    return handler;
}

} // namespace palomir
