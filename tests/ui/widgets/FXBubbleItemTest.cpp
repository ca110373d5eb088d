/*
 * Follows a text bubble taken from a pool through its rise, its switch-off and its reuse, stepping
 * frames and reading its position between them.
 */
#include "ui/widgets/FXBubbleItem.h"

#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

using FXBubbles = EngineFixture;

TEST_F(FXBubbles, ABubbleRisesWithItsTextAndGoesBackToItsPoolAtTheEnd)
{
    Pool<FXBubbleItem> pool;
    pool.Init(FXBubbleItem::Template(), 1, 5, true, true);
    FXBubbleItem* bubble = pool.Get();
    ASSERT_NE(bubble, nullptr);
    bubble->SetContent("*", " +40");
    ASSERT_TRUE(bubble->contentText);
    EXPECT_EQ(bubble->contentText->Text(), "* +40");
    bubble->Init({3, 2, 3}, {3, 3, 3}, Ease::CubicOut, 0.8f);
    EXPECT_EQ(bubble->GetTransform().Position(), glm::vec3(3, 2, 3));
    // Half of the 0.8 s has passed, and 1 - 0.5³ = 0.875 puts y near 2.875, inside the bounds
    // below.
    StepFrames(24); // 0.4 s: an out-cubic ease is well past half way
    const float halfway = bubble->GetTransform().Position().y;
    EXPECT_GT(halfway, 2.5f);
    EXPECT_LT(halfway, 3.0f);
    EXPECT_TRUE(bubble->Owner().ActiveSelf());
    // That makes 54 frames, or 0.9 s, which is past the 0.8 s duration.
    StepFrames(30);
    EXPECT_FLOAT_EQ(bubble->GetTransform().Position().y, 3.0f);
    EXPECT_FALSE(bubble->Owner().ActiveSelf()) << "it switches off at the end";
    EXPECT_EQ(pool.Get(), bubble) << "the one copy is handed out again";
    bubble->Init({0, 0, 0}, {0, 1, 0}, Ease::Linear, 1.0f);
    StepFrames(30);
    // The linear rise before is only half done here. If it kept running, it would pull the bubble
    // back toward y = 1.
    bubble->Init({5, 5, 5}, {5, 6, 5}, Ease::Linear, 1.0f);
    EXPECT_EQ(bubble->GetTransform().Position(), glm::vec3(5, 5, 5))
        << "a new start stops the rise before";
    StepFrames(70);
    EXPECT_FLOAT_EQ(bubble->GetTransform().Position().y, 6.0f);
}

} // namespace
} // namespace palomir
