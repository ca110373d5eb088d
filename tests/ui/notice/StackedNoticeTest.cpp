#include "platform/Scene.h"
#include "platform/Time.h"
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
    AdvanceSeconds(29.0);
    EXPECT_EQ(controller->Messages().size(), 1u);
    AdvanceSeconds(1.5);
    EXPECT_TRUE(controller->Messages().empty());
    Clock::SetTimeScale(1.0f);
}

} // namespace
} // namespace palomir
