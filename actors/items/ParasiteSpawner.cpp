#include "actors/items/ParasiteSpawner.h"

#include "actors/items/ItemRules.h"
#include "metagame/refill/RefillPopup.h"
#include "online/player/CurrencyData.h"
#include "platform/Prefs.h"
#include "storage/world/WorldState.h"
#include "voxel/cell/CellWord.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockUseServices.h"
#include "voxel/world/ChunkParasite.h"

namespace palomir {

namespace {

std::string FirstTimeKey(int serializeId)
{
    return ParasiteSpawner::FIRST_TIME_KEY + std::to_string(serializeId);
}

} // namespace

int ParasiteSpawner::Id() const
{
    return Cell::PARASITE_ID + templateIndex;
}

bool ParasiteSpawner::FirstTimePay() const
{
    return adsForFirstTime && Prefs::GetInt(FirstTimeKey(Id()), 0) == 0;
}

void ParasiteSpawner::OnUse(glm::vec3 pos, glm::ivec3 lastPos, BlockUseServices& services) const
{
    if (!ItemRules::MayBuild()) {
        return;
    }
    const float top = static_cast<float>(VoxelData::ChunkHeight() - 2);
    if (pos.y > top || static_cast<float>(lastPos.y) > top) {
        services.ShowNotice(HEIGHT_NOTICE, NOTICE_SECONDS);
        return;
    }
    // The refill popup asks for the price (an ad the first time) and places it once paid; the
    // item lives in the item table for the whole run.
    if (RefillPopup* refill = RefillPopup::Instance().Get()) {
        refill->AskForPay(*this, [this, lastPos](bool paid) {
            if (paid) {
                Place(lastPos);
            }
        });
        return;
    }
    // Without the popup (a world opened by the developers alone) the wallet pays when it can.
    if (RefillCurrency() == Currency::Ads || CurrencyData::GetCurrency(currency) < price) {
        return;
    }
    CurrencyData::UpdateCurrency(currency, -price);
    Place(lastPos);
}

void ParasiteSpawner::Place(glm::ivec3 lastPos) const
{
    const bool firstTime = FirstTimePay();
    ChunkParasite::Spawn(templateIndex, glm::vec3(lastPos), glm::vec3(0.0f));
    WorldState::Commit(false);
    if (firstTime) {
        Prefs::SetInt(FirstTimeKey(Id()), 1);
    }
}

} // namespace palomir
