/*
 * Checks the overlay that lists received rewards: what it lists, how a new list replaces the old
 * one, and how it fades in and out. The fixture creates the popup registry before it builds the
 * overlay, so that the overlay can also be opened by name. Rewards go in through Show and are read
 * back from the child objects of the row, while the fade is followed through the canvas group.
 */
#include "ui/reward/ReceiveOverlayController.h"
#include "ui/reward/ReceiveRewardItem.h"

#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"
#include "ui/popups/GlobalUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace palomir {
namespace {

class ReceiveOverlayTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The registry comes before the overlay, because the first test opens the overlay through
        // it by name.
        SceneObject::Create("GlobalUI", {}, [](SceneObject& o) { o.AddComponent<GlobalUI>(); });
        overlay = ReceiveOverlayController::Build();
        StepFrames(1);
    }
    /// The texts of the listed rewards that are still shown, in order.
    std::vector<std::string> Listed() const
    {
        std::vector<std::string> texts;
        SceneObject& row = *overlay->rewardContainer;
        for (int i = 0; i < row.ChildCount(); ++i) {
            // Replaced entries can still be children of the row until a frame has passed, so
            // inactive ones are skipped.
            if (row.Child(i).ActiveSelf()) {
                texts.push_back(row.Child(i).GetComponent<ReceiveRewardItem>()->rewardText->Text());
            }
        }
        return texts;
    }
    Ref<ReceiveOverlayController> overlay;
};

TEST_F(ReceiveOverlayTest, ListsTheRewardsInOrderAndANewShowReplacesThem)
{
    EXPECT_EQ(ReceiveOverlayController::Instance(), overlay);
    EXPECT_FALSE(overlay->IsShown());
    GlobalUI::ShowPopup(ReceiveOverlayController::POPUP_NAME);
    EXPECT_TRUE(overlay->IsShown()) << "the registry opens it by name";
    overlay->Show({{"a", "+100"}, {"b", "+5"}, {"c", "Cape"}});
    EXPECT_EQ(Listed(), (std::vector<std::string>{"+100", "+5", "Cape"}));
    overlay->Show({{"a", "+7"}});
    // The frame lets the old entries leave the row. Only after it does the child count of 1 hold.
    StepFrames(1);
    EXPECT_EQ(Listed(), std::vector<std::string>{"+7"});
    EXPECT_EQ(overlay->rewardContainer->ChildCount(), 1) << "the old entries are gone";
    overlay->Show({});
    EXPECT_TRUE(overlay->IsShown()) << "an empty list still shows the overlay";
}

TEST_F(ReceiveOverlayTest, InputPassesAtOnceWhenClosingAndAShowThenKeepsItUp)
{
    overlay->Show({{"a", "+1"}});
    AdvanceSeconds(0.6);
    EXPECT_FLOAT_EQ(overlay->canvasGroup->Alpha(), 1.0f);
    overlay->Hide();
    // Pointer blocking ends with the call to Hide, not with the end of the fade, so the player can
    // already use what lies beneath.
    EXPECT_FALSE(overlay->canvasGroup->BlocksPointer());
    AdvanceSeconds(0.2);
    EXPECT_TRUE(overlay->IsShown()) << "still fading";
    // Show arrives in the middle of the fade out and must cancel it. The full second that follows
    // is longer than the fade, so a leftover hide would have closed the overlay by then.
    overlay->Show({{"a", "+2"}});
    EXPECT_TRUE(overlay->canvasGroup->BlocksPointer());
    AdvanceSeconds(1.0);
    EXPECT_TRUE(overlay->IsShown());
    overlay->Hide();
    AdvanceSeconds(0.6);
    EXPECT_FALSE(overlay->IsShown());
}

} // namespace
} // namespace palomir
