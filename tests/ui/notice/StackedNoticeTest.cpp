/*
 * Pushes toasts through the static StackedNoticeController::Push and checks them in two places:
 * the controller's message list, and the children of its container, which are the toasts still on
 * screen. The two differ for a while, because a toast that has left the list keeps its scene
 * object while it shrinks. The fixture creates a controller and runs a frame before its tests
 * push. The markup tests go down to NoticeMessage and compare the text pushed, the text handed to
 * the label and the text drawn.
 */
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "platform/ui/UiText.h"
#include "tests/support/EngineFixture.h"
#include "ui/notice/NoticeMessage.h"
#include "ui/notice/StackedNoticeController.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

class StackedNoticeTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        controller = StackedNoticeController::Create();
        StepFrames(1);
    }
    int ToastsOnScreen() const { return controller->container->ChildCount(); }
    Ref<StackedNoticeController> controller;
};

TEST_F(StackedNoticeTest, FifthPushEvictsTheOldestAndFourStay)
{
    for (const char* text : {"one", "two", "three", "four"}) {
        StackedNoticeController::Push(text, 10.0f);
    }
    EXPECT_EQ(controller->Messages().size(), 4u);
    // The eviction happens inside this call, so the list is checked without running a frame.
    StackedNoticeController::Push("five", 10.0f);
    ASSERT_EQ(controller->Messages().size(), 4u);
    EXPECT_EQ(controller->Messages().front()->Text(), "two");
    EXPECT_EQ(ToastsOnScreen(), 5) << "the evicted toast shrinks away first";
    AdvanceSeconds(0.4);
    EXPECT_EQ(ToastsOnScreen(), 4);
}

TEST_F(StackedNoticeTest, ToastLeavesAfterItsTimeAndTheSameTextShowsTwice)
{
    StackedNoticeController::Push("Event has ended!", 3.0f);
    StackedNoticeController::Push("Event has ended!", 3.0f);
    EXPECT_EQ(controller->Messages().size(), 2u);
    // 2.9 s is just short of the 3 s both toasts were given, and 0.2 s more passes it. The list
    // empties then, while the objects need the further 0.4 s to shrink.
    AdvanceSeconds(2.9);
    EXPECT_EQ(ToastsOnScreen(), 2);
    AdvanceSeconds(0.2);
    EXPECT_TRUE(controller->Messages().empty());
    AdvanceSeconds(0.4);
    EXPECT_EQ(ToastsOnScreen(), 0);
}

TEST_F(StackedNoticeTest, ToastTimeIsGameTime)
{
    Clock::SetTimeScale(0.1f);
    StackedNoticeController::Push("Slow", 3.0f);
    // At a scale of 0.1 these 29 s are 2.9 s of game time, so the toast stays; 1.5 s more makes
    // 3.05 s and it goes.
    AdvanceSeconds(29.0);
    EXPECT_EQ(controller->Messages().size(), 1u);
    AdvanceSeconds(1.5);
    EXPECT_TRUE(controller->Messages().empty());
    // The scale is shared by the whole process, so it is put back for the tests that follow.
    Clock::SetTimeScale(1.0f);
}

} // namespace
} // namespace palomir

namespace palomir {
namespace {

TEST(ToastLines, TheGamesLineBreaksBecomeLinesAndOtherMarkupStays)
{
    EXPECT_EQ(NoticeMessage::Lines("Not found backup data for this world<br> Please wait"),
              "Not found backup data for this world\nPlease wait");
    // Spaces on either side of a break are dropped, and a break at the end still starts a new,
    // empty line.
    EXPECT_EQ(NoticeMessage::Lines("a <br>b<br>"), "a\nb\n");
    EXPECT_EQ(NoticeMessage::Lines("<b>World</b> saved"), "<b>World</b> saved");
}

TEST_F(StackedNoticeTest, OnlyTheGamesOwnMarkedToastsDrawTheirTags)
{
    // The last argument lets the tags take effect; without it, as in the next push, they are shown
    // as typed.
    StackedNoticeController::Push("Record: <color=#00FF00>1:15</color>", 10.0f, true);
    StackedNoticeController::Push("<b>Sam</b> joined", 10.0f); // a name a player typed
    StepFrames(2);
    ASSERT_EQ(controller->Messages().size(), 2u);
    EXPECT_EQ(controller->Messages()[0]->message->CurrentLayout().ShownText(), "Record: 1:15");
    EXPECT_EQ(controller->Messages()[1]->message->CurrentLayout().ShownText(), "<b>Sam</b> joined");
    EXPECT_EQ(controller->Messages()[0]->Text(), "Record: <color=#00FF00>1:15</color>");
}

TEST_F(StackedNoticeTest, ATwoLineToastIsTallerThanAOneLineToast)
{
    StackedNoticeController::Push("one line", 10.0f);
    StackedNoticeController::Push("first<br>second", 10.0f);
    StepFrames(1);
    const auto& messages = controller->Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1]->message->Text(), "first\nsecond");
    // One break adds exactly one extra line to the height the toast asks for.
    EXPECT_FLOAT_EQ(messages[1]->height->PreferredSize(Axis::Vertical),
                    messages[0]->height->PreferredSize(Axis::Vertical) +
                        NoticeMessage::EXTRA_LINE_HEIGHT);
}

} // namespace
} // namespace palomir
