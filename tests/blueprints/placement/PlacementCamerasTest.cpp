// The blueprint screens' camera takes over from the player's and gives the view back.
#include <gtest/gtest.h>

#include "actors/camera/CameraSystem.h"
#include "blueprints/collection/BlueprintCollection.h"
#include "blueprints/model/BluePrint.h"
#include "blueprints/placement/BlueprintUI.h"
#include "foundation/settings/DataFolder.h"
#include "tests/support/PlayerWorldFixture.h"
#include "tests/support/TempFolder.h"
#include "ui/hud/HudView.h"
#include "ui/hud/UIManager.h"

namespace palomir {
namespace {

class PlacementCameras : public PlayerWorldFixture {
protected:
    // The data folder is redirected before the collection is cleared and filled, so the import
    // works against the temporary folder. The HUD is built last and given two frames before a test
    // looks at it.
    void SetUp() override
    {
        PlayerWorldFixture::SetUp();
        DataFolder::SetPath(folder.String());
        BlueprintCollection::Clear();
        stone = BlueprintCollection::ImportBlueprint(
            BluePrint::FromCells("Stone", {1, 1, 1}, {STONE_ID}).ToBytes());
        HudView::Build();
        StepFrames(2);
    }
    // Undone in this order so that the collection is emptied while the data folder still points at
    // the temporary one. The folder itself is a member and outlives this call.
    void TearDown() override
    {
        BlueprintCollection::Clear();
        DataFolder::SetPath("");
        PlayerWorldFixture::TearDown();
    }

    TempFolder folder{"placement-cameras"};
    std::shared_ptr<const BluePrint> stone;
};

// Opening by id must switch three things together: the player's camera rig off, the blueprint
// camera on and the world's UI off. Cancelling must switch all three back.
TEST_F(PlacementCameras, PlacementRestsThePlayersCamerasAndLeavingWakesThem)
{
    UIManager& hud = *UIManager::Instance().Get();
    // The object that carries the CameraSystem. Its activity is read through the hierarchy, so
    // switching off a parent would count as well as switching off the rig itself.
    SceneObject& rig = CameraSystem::Instance()->Owner();
    ASSERT_TRUE(hud.blueprintCam);
    ASSERT_TRUE(BlueprintUI::Open(stone->UniqueId()));
    StepFrames(1);
    EXPECT_FALSE(rig.ActiveInHierarchy()) << "the world is seen through one camera only";
    EXPECT_TRUE(hud.blueprintCam->ActiveInHierarchy());
    EXPECT_FALSE(hud.worldUI->ActiveInHierarchy());

    hud.blueprintUI->GetComponent<BlueprintUI>()->CancelViewMode();
    StepFrames(1);
    EXPECT_TRUE(rig.ActiveInHierarchy());
    EXPECT_FALSE(hud.blueprintCam->ActiveInHierarchy());
    EXPECT_TRUE(hud.worldUI->ActiveInHierarchy());
}

} // namespace
} // namespace palomir
