/*
 * Drives the running engine through text commands and checks both the reply and the effect. A
 * reply starts with "ok" or "error ", and the effect is read from the frame counter, the key state
 * or a button's click count. Key and click commands show their effect once frames have run, so the
 * tests send a frames command before they look.
 */
#include "app/DriverChannel.h"

#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "tests/platform/ui/UiTestScene.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

class DriverChannelTest : public EngineFixture {
protected:
    DriverChannel channel;
};

// A frame lasts 1/45 s, so three frames take 66.7 ms and "advance 2" runs 2 * 45 = 90 more. The
// clock reports whole milliseconds, hence the small tolerances.
TEST_F(DriverChannelTest, FramesAndAdvanceMoveTheClockByFortyFifthsOfASecond)
{
    const uint64_t frames = Clock::FrameCount();
    const int64_t start = Clock::UnixMillis();
    EXPECT_EQ(channel.Execute("frames 3"), "ok");
    EXPECT_EQ(Clock::FrameCount(), frames + 3);
    EXPECT_NEAR(static_cast<double>(Clock::UnixMillis() - start), 3000.0 / 45.0, 1.0);

    EXPECT_EQ(channel.Execute("advance 2"), "ok");
    EXPECT_EQ(Clock::FrameCount(), frames + 3 + 90);
    EXPECT_NEAR(static_cast<double>(Clock::UnixMillis() - start), 2000.0 + 3000.0 / 45.0, 2.0);
}

TEST_F(DriverChannelTest, KeysGoDownAndUpByTheirNames)
{
    const struct {
        const char* name;
        Key key;
    } cases[] = {{"W", Key::W},           {"Digit0", Key::Digit0},
                 {"Escape", Key::Escape}, {"LeftShift", Key::LeftShift},
                 {"F12", Key::F12},       {"Backquote", Key::Backquote}};
    for (const auto& c : cases) {
        EXPECT_EQ(channel.Execute(std::string("keydown ") + c.name), "ok") << c.name;
        channel.Execute("frames 1");
        EXPECT_TRUE(Input::IsHeld(c.key)) << c.name;
        EXPECT_EQ(channel.Execute(std::string("keyup ") + c.name), "ok") << c.name;
        channel.Execute("frames 1");
        EXPECT_FALSE(Input::IsHeld(c.key)) << c.name;
    }
}

// Covers an unknown command, a missing, negative, non-numeric or huge amount, trailing characters
// as in "2x", and names that match nothing. The unchanged frame count shows that an argument is
// checked before any frame runs.
TEST_F(DriverChannelTest, BadCommandsAreRefusedWithAReasonAndRunNoFrames)
{
    const uint64_t frames = Clock::FrameCount();
    for (const char* line :
         {"jump", "frames", "frames -1", "frames 2x", "advance nan", "advance -1", "advance 1e12",
          "keydown Hyper", "keyup ", "stall maybe", "click Nowhere"}) {
        EXPECT_TRUE(channel.Execute(line).starts_with("error ")) << line;
    }
    EXPECT_EQ(Clock::FrameCount(), frames);
}

TEST_F(DriverChannelTest, AScreenshotWithoutAWindowIsAnError)
{
    EXPECT_TRUE(channel.Execute("screenshot picture.png").starts_with("error "));
}

TEST_F(DriverChannelTest, AfterQuitEveryCommandIsRefused)
{
    EXPECT_EQ(channel.Execute("quit"), "ok");
    // The channel only records that quitting was asked for. The process goes on, and later
    // commands must still get a reply.
    EXPECT_TRUE(channel.Quit());
    EXPECT_TRUE(channel.Execute("frames 1").starts_with("error "));
}

class DriverChannelClickTest : public UiTest {
protected:
    DriverChannel channel;
};

TEST_F(DriverChannelClickTest, AClickReachesTheControlAndACoveredOneIsRefused)
{
    int clicks = 0;
    Ref<SceneObject> save = Panel("Save", canvas, Box{{100, 100}, {300, 160}});
    save->AddComponent<Button>().OnClick().Subscribe([&clicks] { ++clicks; });
    // The new panel gets a frame before the channel is asked whether it is shown.
    channel.Execute("frames 1");
    EXPECT_EQ(channel.Execute("shown Save"), "ok yes");
    EXPECT_EQ(channel.Execute("click Save"), "ok");
    channel.Execute("frames 2");
    EXPECT_EQ(clicks, 1);

    // The cover is added after Save and contains its whole box, so no point of Save is left to
    // click. The command must then fail, because sending the click anyway would press the cover
    // and still report success.
    Panel("Cover", canvas, Box{{0, 0}, {400, 400}});
    channel.Execute("frames 1");
    EXPECT_EQ(channel.Execute("shown Save"), "ok no");
    const std::string reply = channel.Execute("click Save");
    EXPECT_TRUE(reply.starts_with("error ") && reply.find("covered") != std::string::npos) << reply;
    channel.Execute("frames 2");
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace palomir
