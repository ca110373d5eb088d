/*
 * Values a part in coins and lets each kind of part choose how a rig wears it: body pieces fill a
 * slot, a face goes to the rig's face controller, if any.
 */
#include "metagame/costume/CostumePartData.h"

#include "metagame/costume/CostumeController.h"
#include "metagame/costume/TextureFaceController.h"

namespace palomir {

// A price of 3 gems is worth 3 * 120 = 360 coins. A part without a currency counts as 5, whatever
// its amount.
int CostumePartData::EstimateValue() const
{
    if (!costType) {
        return UNPRICED_VALUE;
    }
    return *costType == Currency::Gem ? costAmount * COINS_PER_GEM : costAmount;
}

void CostumeBodyPartData::EquipTo(CostumeController& rig) const
{
    rig.Attach(type, attachmentList);
}

void CostumeFaceData::EquipTo(CostumeController& rig) const
{
    if (TextureFaceController* faces = rig.textureFaceController.Get()) {
        faces->SetFace(*this);
    }
}

} // namespace palomir
