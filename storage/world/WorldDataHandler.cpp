#include "storage/world/WorldDataHandler.h"

#include "foundation/codecs/ByteEncoder.h"
#include "foundation/files/AssetCollection.h"
#include "foundation/files/DataManager.h"
#include "online/maintenance/ServerStateChecker.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "storage/legacy/WorldData.h"
#include "storage/world/NeoWorldData.h"
#include "storage/worlds/WorldModel.h"
#include "voxel/data/VoxelData.h"

#include <utility>

namespace palomir {
namespace {

std::shared_ptr<NeoWorldData> RegionHandler(int id, int seed, const std::string& biomeName,
                                            int serializeVersion)
{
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
        return RegionHandler(id, seed, biomeName, serializeVersion);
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
    // TODO: upload the preset as the world's first change through the region handler's
    // ForcePushFromSnapshot (with its thumbnail and the device copy of the city's change cache)
    // once it lands, and deliver the handler when the server has answered. Until then the
    // world starts from its terrain alone.
    if (!presetData.empty()) {
        Log::Warning("World {} starts without its prebuilt city: presets cannot be uploaded yet",
                     id);
    }
    static_cast<void>(compressedSnapshotData);
    static_cast<void>(thumbnail);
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
    // TODO: let the region handler read its manifest ("/worlds/region/" + id) first and run
    // `ondone` when it has, once its server side lands; until then the world opens at once.
    if (ondone) {
        ondone();
    }
    return handler;
}

} // namespace palomir
