#include "storage/world/WorldDataHandler.h"

#include "foundation/codecs/ByteEncoder.h"
#include "foundation/files/AssetCollection.h"
#include "foundation/files/DataManager.h"
#include "platform/Files.h"

#include <utility>

namespace palomir {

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

} // namespace palomir
