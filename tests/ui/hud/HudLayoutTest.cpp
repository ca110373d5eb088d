// The world HUD at the window sizes the game supports: nothing overlaps or leaves the window,
// the middle stays free for the world, clicks reach the controls, and drawn offscreen, each
// control and the settings are there to see.

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Render.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "platform/Window.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScreenPictures.h"
#include "tests/support/UiDriver.h"
#include "ui/hud/HudView.h"
#include "ui/hud/UIManager.h"
#include "ui/settings/SettingPopup.h"
#include "ui/theme/Popup.h"
#include "ui/theme/ThemeParts.h"

#include <algorithm>

namespace palomir {
namespace {

// Names by which the driver finds the controls. Both the layout test and the picture test walk
// this list, so a control added here is measured and looked for in the pictures.
const char* const CONTROLS[] = {"Jump",      "Sprint", "Fly",      "Mount", "View",
                                "Inventory", "Map",    "Settings", "Help",  "Exit"};

class HudLayout : public EngineFixture {
protected:
    void TearDown() override
    {
        // The tests resize the window, so the reference size is put back while the engine is still
        // up.
        Window::SetSize({1280, 720});
        EngineFixture::TearDown();
    }
};

TEST_F(HudLayout, ControlsKeepToTheEdgesAtEverySupportedSize)
{
    HudView::Build();
    for (const glm::ivec2 size : ScreenPictures::SIZES) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        Window::SetSize(size);
        // Gives the layout time to follow the new window size before anything is measured.
        AdvanceSeconds(0.2);
        EXPECT_EQ(UiDriver::LayoutFaults(), std::vector<std::string>{});
        // The middle third of the window belongs to the world.
        const Box middle{glm::vec2(size) / 3.0f, glm::vec2(size) * 2.0f / 3.0f};
        for (const char* name : CONTROLS) {
            SceneObject* control = UiDriver::Find(name);
            ASSERT_NE(control, nullptr) << name;
            EXPECT_TRUE(UiDriver::IsShown(*control)) << name;
            const Box box = UiDriver::ScreenRect(*control);
            // The comparisons are strict, so a control may touch the middle area without counting
            // as inside it. At 1280 by 720 that area runs from about (427, 240) to (853, 480).
            const bool overlapsMiddle = box.min.x < middle.max.x && box.max.x > middle.min.x &&
                                        box.min.y < middle.max.y && box.max.y > middle.min.y;
            EXPECT_FALSE(overlapsMiddle) << name;
            // Canvas units scale with the window's smaller share of the reference size.
            const float scale = std::min(size.x / 1280.0f, size.y / 720.0f);
            // Pixels are divided by the scale to get canvas units, and 47.9 leaves room for
            // rounding below 48. In a 1920 by 1080 window the scale is 1.5, so a 48-unit control
            // is 72 pixels wide.
            EXPECT_GE(box.Size().x / scale, 47.9f) << name << " is a target";
        }
    }
}

TEST_F(HudLayout, TheSettingsButtonOpensTheSettingsAndExitLeaves)
{
    // An empty scene gives Exit somewhere to go, and its name is what the last check reads.
    SceneManager::Register("Home", [] {});
    Ref<HudView> hud = HudView::Build();
    AdvanceSeconds(0.2);
    ASSERT_TRUE(UiDriver::Click("Settings"));
    AdvanceSeconds(0.5);
    EXPECT_TRUE(hud->settingPopup->popup->IsShown());
    EXPECT_EQ(UiDriver::CutOffTexts(), std::vector<std::string>{});
    EXPECT_TRUE(UiDriver::IsShown(*UiDriver::Find("Field of view")));
    // The popup is closed and given half a second to go, so that it does not cover Exit when the
    // pointer clicks there.
    hud->settingPopup->Hide();
    AdvanceSeconds(0.5);
    ASSERT_TRUE(UiDriver::Click("Exit"));
    AdvanceSeconds(0.1);
    EXPECT_EQ(SceneManager::Current(), "Home");
}

// Runs without the fixture because ScreenPictures starts the engine for drawing offscreen. The
// test therefore has to shut the engine down itself and take the clock off manual stepping at the
// end.
TEST(HudPicture, ControlsAndSettingsAreDrawnAtEverySupportedSize)
{
    const ScreenPictures pictures("hud");
    std::string error;
    // Stops here with the reason if drawing cannot start, since the rest needs a running engine.
    ASSERT_TRUE(ScreenPictures::Start(&error)) << error;
    // A stand-in for the world behind the HUD.
    Ref<SceneObject> backdrop = Canvas::CreateScreen("Backdrop", -1);
    Ref<SceneObject> sky = ThemeParts::Element("Sky", backdrop);
    sky->GetComponent<UiRect>()->Stretch();
    // Fills the whole screen behind the HUD, so the controls are judged against a picture and not
    // an empty window.
    ThemeParts::Fill(*sky, Theme::Backdrop(), glm::vec4(1.0f));
    Ref<HudView> hud = HudView::Build();
    for (const glm::ivec2 size : ScreenPictures::SIZES) {
        Window::SetSize(size);
        // Lets the new size, and further down the popup's opening and closing, settle before the
        // picture is taken.
        ScreenPictures::RunFrames(30);
        ScreenPictures::ExpectTidy("hud");
        const Image shot = pictures.Save("hud", size);
        for (const char* name : CONTROLS) {
            ScreenPictures::ExpectDrawn(shot, name, "hud");
        }
        hud->settingPopup->Open();
        ScreenPictures::RunFrames(30);
        ScreenPictures::ExpectTidy("hud-settings");
        const Image settings = pictures.Save("hud-settings", size);
        for (const char* label : {"Settings", "Field of view"}) {
            ScreenPictures::ExpectDrawn(settings, label, "hud-settings");
        }
        // Closed again before the next size, whose first picture must show the HUD alone.
        hud->settingPopup->Hide();
        ScreenPictures::RunFrames(30);
    }
    Engine::Shutdown();
    Clock::SetManual(false);
}

} // namespace
} // namespace palomir
