/*
 * Checks the device settings from stored preference to effect: sound, frame rate, graphic quality,
 * render distance and field of view. LoadSetting reads the preferences and applies them as at a
 * start of the game, while the opened popup changes them through its controls. A slider's change
 * waits for the end of the frame or for another slider to move, whereas the sound switch acts at
 * once. The settings are static and outlive a popup, so the fixture clears the stored keys before
 * each test.
 */
#include "ui/settings/SettingPopup.h"

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiDriver.h"
#include "ui/settings/GraphicSettingPreset.h"
#include "voxel/data/VoxelData.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

class DeviceSettings : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Stored values would otherwise carry over from one test to the next and hide the
        // defaults.
        for (const char* name : {"SFX", "FPS", "GQ", "RD", "FOV"}) {
            Prefs::DeleteKey(std::string("Setting_") + name);
        }
    }
    /// The popup, opened, with its handlers in place.
    SettingPopup& Open()
    {
        // Loading comes before building, so preferences that a test wrote beforehand are the ones
        // the popup opens with.
        SettingPopup::LoadSetting();
        canvas = Canvas::CreateScreen("Canvas");
        popup = SettingPopup::Build(canvas);
        popup->Open();
        StepFrames(1);
        return *popup;
    }
    Ref<SceneObject> canvas;
    Ref<SettingPopup> popup;
};

TEST_F(DeviceSettings, AFirstRunGetsTheDefaults)
{
    SettingPopup::LoadSetting();
    const auto& props = SettingPopup::SettingProps();
    // These are stored steps and not always the value in effect: frame rate step 1 runs at 45, and
    // quality 2 is the index of a preset.
    EXPECT_EQ(props.at("SFX"), 1);
    EXPECT_EQ(props.at("FPS"), 1);
    EXPECT_EQ(props.at("GQ"), 2);
    EXPECT_EQ(props.at("RD"), 15);
    EXPECT_EQ(props.at("FOV"), 68);
    EXPECT_EQ(Engine::TargetFrameRate(), 45);
    EXPECT_EQ(SettingPopup::Volume(), 1.0f);
    EXPECT_EQ(GraphicSettingPreset::AppliedScale(), GraphicSettingPreset::At(2).renderScale);
}

TEST_F(DeviceSettings, ThereAreAtLeastThreeQualityLevelsOfRisingScale)
{
    const auto presets = GraphicSettingPreset::All();
    ASSERT_GE(presets.size(), 3u);
    for (size_t i = 1; i < presets.size(); ++i) {
        // Neighbouring levels may share a scale, but the last one must be above the first, which
        // the check after the loop adds.
        EXPECT_LE(presets[i - 1].renderScale, presets[i].renderScale);
    }
    EXPECT_LT(presets.front().renderScale, presets.back().renderScale);
}

TEST_F(DeviceSettings, EachQualityLevelSetsTheScaleTheFarLandTheShadowsAndTheEffects)
{
    struct Level {
        int index;
        float scale;
        int viewChunks;
        bool shadows;
        float particles;
    };
    // The device's own distance is the base that each level takes a share of. With 12 chunks,
    // level 1 draws 12 x 0.8 = 9.6, which rounds to 10.
    VoxelData::SetDeviceViewDistance(12);
    for (const Level level : {Level{0, 0.5f, 7, false, 0.25f}, Level{1, 0.75f, 10, true, 0.5f},
                              Level{2, 1.0f, 12, true, 1.0f}}) {
        Prefs::SetInt("Setting_GQ", level.index);
        SettingPopup::LoadSetting();
        const RenderSettings& drawn = Renderer::Settings();
        EXPECT_EQ(drawn.resolutionScale, level.scale) << level.index;
        EXPECT_EQ(VoxelData::ViewDistanceInChunks, level.viewChunks) << level.index;
        EXPECT_EQ(drawn.shadows, level.shadows) << level.index;
        EXPECT_EQ(drawn.particleShare, level.particles) << level.index;
    }
    // The render distance takes its share of what the level draws.
    SettingPopup::ApplyPropSetting("RD", 10);
    Prefs::SetInt("Setting_GQ", 1);
    SettingPopup::LoadSetting();
    EXPECT_EQ(VoxelData::ViewDistanceInChunks, 6); // 12 x 10/15 x 0.8, rounded
}

TEST_F(DeviceSettings, AStoredQualityOutsideTheLevelsIsClamped)
{
    const int last = static_cast<int>(GraphicSettingPreset::All().size()) - 1;
    // One value above the range, one below it and one inside, so that clamping is also shown to
    // leave a valid level alone.
    for (auto [stored, expected] : {std::pair{99, last}, std::pair{-4, 0}, std::pair{1, 1}}) {
        Prefs::SetInt("Setting_GQ", stored);
        SettingPopup::LoadSetting();
        EXPECT_EQ(SettingPopup::SettingProps().at("GQ"), expected) << stored;
        EXPECT_EQ(GraphicSettingPreset::AppliedScale(),
                  GraphicSettingPreset::All()[static_cast<size_t>(expected)].renderScale);
    }
}

TEST_F(DeviceSettings, EverySliderFollowsAPressNearItsRightEnd)
{
    SettingPopup& settings = Open();
    StepFrames(2);
    for (const Ref<Slider>& slider :
         {settings.fps, settings.graphicQuality, settings.renderDistance, settings.fov}) {
        const Box box = UiDriver::ScreenRect(slider->Owner());
        // One pixel inside the right edge at half height, so the press lands on the slider and
        // should give nearly its full value.
        const glm::vec2 at{box.max.x - 1.0f, (box.min.y + box.max.y) * 0.5f};
        Input::Inject(InputEvent::MouseMove(at));
        Input::Inject(InputEvent::MouseDown(MouseButton::Left, at));
        // Frames pass between press and release, so that the two are not handled as one event in
        // the same frame.
        StepFrames(2);
        Input::Inject(InputEvent::MouseUp(MouseButton::Left, at));
        StepFrames(2);
        EXPECT_GT(slider->NormalizedValue(), 0.95f) << slider->Owner().Name();
    }
}

TEST_F(DeviceSettings, TheFrameRateFollowsOneRuleAtStartAndAnotherOnAChange)
{
    Prefs::SetInt("Setting_FPS", 2);
    SettingPopup& settings = Open();
    // The same step 2 means 57 when it is loaded at a start and 60 when the player picks it.
    EXPECT_EQ(Engine::TargetFrameRate(), 57);
    EXPECT_NE(UiDriver::Find("57 fps"), nullptr) << "the slider tells the rate that runs";
    // The slider already stands at 2, so it has to move away first for the next line to count as a
    // change.
    settings.fps->SetValue(0.0f);
    settings.fps->SetValue(2.0f);
    StepFrames(2);
    EXPECT_EQ(Engine::TargetFrameRate(), 60);
    EXPECT_NE(UiDriver::Find("60 fps"), nullptr);
    settings.fps->SetValue(0.0f);
    StepFrames(1);
    EXPECT_EQ(Engine::TargetFrameRate(), 30);
    EXPECT_EQ(Prefs::GetInt("Setting_FPS", -1), 0);
}

TEST_F(DeviceSettings, ASliderAppliesOnceAFrameWithItsLastValue)
{
    SettingPopup& settings = Open();
    // Three changes within one frame collapse into one. The stored value stays at 15 until the
    // frame ends and then goes straight to 11.
    settings.renderDistance->SetValue(7.0f);
    settings.renderDistance->SetValue(9.0f);
    settings.renderDistance->SetValue(11.0f);
    EXPECT_EQ(SettingPopup::SettingProps().at("RD"), 15); // not before the frame ends
    StepFrames(1);
    EXPECT_EQ(SettingPopup::SettingProps().at("RD"), 11);
    EXPECT_EQ(Prefs::GetInt("Setting_RD", -1), 11);
}

TEST_F(DeviceSettings, AnotherSliderFirstAppliesThePendingOne)
{
    SettingPopup& settings = Open();
    settings.fps->SetValue(2.0f);
    // Only one change can be pending. Moving this slider applies the waiting frame rate
    // immediately, and the quality takes its place until the next frame.
    settings.graphicQuality->SetValue(0.0f);
    EXPECT_EQ(Engine::TargetFrameRate(), 60); // at once
    EXPECT_EQ(SettingPopup::SettingProps().at("GQ"), 2);
    StepFrames(1);
    EXPECT_EQ(SettingPopup::SettingProps().at("GQ"), 0);
    EXPECT_EQ(GraphicSettingPreset::AppliedScale(), GraphicSettingPreset::At(0).renderScale);
}

TEST_F(DeviceSettings, TheFieldOfViewIsStoredRoundedHalfToEven)
{
    SettingPopup& settings = Open();
    for (auto [value, stored] :
         {std::pair{68.5f, 68}, std::pair{67.5f, 68}, std::pair{70.4f, 70}}) {
        settings.fov->SetValue(value);
        StepFrames(1);
        EXPECT_EQ(Prefs::GetInt("Setting_FOV", -1), stored) << value;
    }
}

TEST_F(DeviceSettings, TheSoundSwitchAppliesAtOnceAndIsKept)
{
    SettingPopup& settings = Open();
    settings.sfxTgl->SetIsOn(false);
    // No frame is stepped before these checks, because the switch must not wait as the sliders do.
    EXPECT_EQ(SettingPopup::Volume(), 0.0f);
    EXPECT_EQ(AudioMixer::MasterVolume(), 0.0f);
    EXPECT_EQ(Prefs::GetInt("Setting_SFX", -1), 0);
    SettingPopup::LoadSetting(); // the next start
    EXPECT_EQ(SettingPopup::SettingProps().at("SFX"), 0);
    EXPECT_EQ(SettingPopup::Volume(), 0.0f);
}

TEST_F(DeviceSettings, OpeningShowsTheStoredValues)
{
    // Both values differ from the defaults of 15 and 1, so a popup that ignored the preferences
    // would be noticed.
    Prefs::SetInt("Setting_RD", 9);
    Prefs::SetInt("Setting_SFX", 0);
    SettingPopup& settings = Open();
    EXPECT_EQ(settings.renderDistance->Value(), 9.0f);
    EXPECT_FALSE(settings.sfxTgl->IsOn());
    // Putting the values in does not count as a change.
    StepFrames(1);
    EXPECT_EQ(Prefs::GetInt("Setting_SFX", -1), 0);
}

} // namespace
} // namespace palomir
