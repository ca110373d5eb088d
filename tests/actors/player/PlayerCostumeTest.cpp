/*
 * Checks that equipping an item changes the pieces hanging on the player's figure. CostumeData
 * holds the equipped set and the figure's CostumeController builds the pieces, so the test equips
 * through the first and inspects the second.
 */
#include "actors/animation/CharacterAnimator.h"
#include "actors/player/Player.h"
#include "metagame/costume/CostumeCatalogueLoader.h"
#include "metagame/costume/CostumeController.h"
#include "metagame/costume/CostumePartDefine.h"
#include "online/sync/CostumeData.h"
#include "tests/support/PlayerWorldFixture.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

class DressedPlayer : public PlayerWorldFixture {};

/// Whether `piece` hangs, however deep, under the bone named `bone`.
bool Under(const SceneObject& piece, const std::string& bone)
{
    // The search starts at the parent, so a piece that itself bears the bone's name does not
    // count.
    for (const SceneObject* o = piece.Parent(); o; o = o->Parent()) {
        if (o->Name() == bone) {
            return true;
        }
    }
    return false;
}

TEST_F(DressedPlayer, TheFigureFollowsTheEquippedSetOnItsBones)
{
    // The equipped set is shared state, cleared so that items from another test do not affect the
    // figure.
    CostumeData::ResetForTests();
    CharacterAnimator& animator = *ThePlayer().animator;
    CostumeController* rig = animator.costumeController.Get();
    ASSERT_TRUE(rig) << "the player's figure carries a costume rig";
    rig->catalogue =
        CostumeCatalogueLoader::LoadFile(CostumeCatalogueLoader::DefaultFile(PALOMIR_ASSET_DIR));
    // The cast gives null when the entry is not a body part, which the assert catches before its
    // attachments are read.
    const auto* cap = dynamic_cast<const CostumeBodyPartData*>((*rig->catalogue)["redCap"]);
    ASSERT_TRUE(cap);

    CostumeData::Equip(*cap);
    const auto& worn = rig->Pieces(CostumeType::Head);
    ASSERT_EQ(worn.size(), cap->attachmentList.size());
    for (const Ref<SceneObject>& piece : worn) {
        EXPECT_TRUE(Under(*piece, "Head")) << "a cap turns with the head";
    }
    // The clips move the body under the rig, so the cap nods with it.
    EXPECT_TRUE(animator.animateTransform->FindChild("Head"));

    // Copied before the second Equip because worn refers to the rig's own list. The reference
    // reads as false once its object is destroyed.
    const Ref<SceneObject> oldCap = worn.front();
    CostumeData::Equip(CostumeType::Head, "goldCrown");
    StepFrames(1);
    EXPECT_FALSE(oldCap) << "the old hat is taken off";
    EXPECT_EQ(rig->Pieces(CostumeType::Head).size(),
              dynamic_cast<const CostumeBodyPartData*>((*rig->catalogue)["goldCrown"])
                  ->attachmentList.size());
}

} // namespace
} // namespace palomir
