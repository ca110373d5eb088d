/*
 * Loads the player's settings, applies them and keeps the settings dialog in step with them. The
 * values sit in a shared map beside the stored preferences, and ApplyPropSetting writes to both.
 * Slider changes pass through Listen to ExecuteLater, which holds one waiting action until the
 * next frame, so several quick changes of a slider apply just the last. OnLateFrame refreshes the
 * text beside each slider. LoadSetting must run before ShowToView, which would read missing
 * entries as zero.
 */
#include "ui/settings/SettingPopup.h"

#include "ui/changelog/ChangeLogLoader.h"
#include "ui/feedback/FeedbackPopup.h"
#include "ui/feedback/FeedbackView.h"
#include "ui/player/PlayerInfoStream.h"

#include "actors/camera/CameraSystem.h"
#include "foundation/commons/Commons.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "ui/settings/GraphicSettingPreset.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Popup.h"
#include "ui/theme/ThemeParts.h"
#include "voxel/data/VoxelData.h"
#include "voxel/world/World.h"
#include "voxel/world/WorldAir.h"

#include <cmath>

namespace palomir {
namespace {

constexpr int MIN_FPS_STEP = 0;
constexpr int MAX_FPS_STEP = 2;
constexpr int MIN_RD = 5;
constexpr int MIN_FOV = 50;
constexpr int MAX_FOV = 90;

/// The rate a stored step gives at start-up, and the one a slider change gives. They agree at
/// the default step only; players' stored values depend on both.
int LoadedFrameRate(int step)
{
    // Steps 0, 1 and 2 give 33, 45 and 57.
    constexpr int PER_STEP = 12;
    constexpr int BASE = 33;
    return PER_STEP * step + BASE;
}
int ChangedFrameRate(int step)
{
    // Steps 0, 1 and 2 give 30, 45 and 60, so step 1 is where both rules meet.
    constexpr int PER_STEP = 15;
    constexpr int BASE = 30;
    return PER_STEP * step + BASE;
}

/// Halves go to the even neighbour.
int RoundHalfEven(float value)
{
    // In the default rounding mode 62.5 becomes 62 and 63.5 becomes 64.
    return static_cast<int>(std::nearbyint(value));
}

constexpr float VALUE_WIDTH = 12 * Theme::STEP;

/// The rate the slider's step runs at: the start-up rule's until the step is changed.
std::string DescribeRate(int step)
{
    const auto& props = SettingPopup::SettingProps();
    const auto stored = props.find("FPS");
    // With step 2 stored, the text reads 57 fps after start-up; moving the slider to 1 and back to
    // 2 makes it 60. A step that is not stored yet shows the rate it is about to get.
    const int rate = stored != props.end() && stored->second == step ? Engine::TargetFrameRate()
                                                                     : ChangedFrameRate(step);
    return std::to_string(rate) + " fps";
}
std::string DescribeQuality(int index)
{
    return GraphicSettingPreset::At(index).name;
}
std::string DescribeDistance(int chunks)
{
    return std::to_string(chunks);
}
std::string DescribeAngle(int degrees)
{
    return std::to_string(degrees) + "\xC2\xB0";
}

/// A text after the slider, in its row.
Ref<UiText> AddValueText(const Ref<Slider>& slider)
{
    Ref<SceneObject> row(slider->Owner().Parent());
    Ref<SceneObject> text = ThemeParts::Text(row, "", Theme::TEXT_BODY, Theme::InkSoft());
    text->SetName("Value");
    // A fixed preferred width keeps the row steady when the text changes length, as from 9 to 10.
    text->AddComponent<LayoutSize>().SetPreferred(Axis::Horizontal, VALUE_WIDTH);
    auto& label = *text->GetComponent<UiText>();
    label.SetWrap(false);
    label.SetAlignment({1.0f, 0.5f});
    return Ref<UiText>(label);
}

float volume = 1.0f;

void SetVolume(int sfx)
{
    // The sound switch stores 0 or 1, which serves directly as a master volume of 0.0 or 1.0.
    volume = static_cast<float>(sfx);
    AudioMixer::SetMasterVolume(volume);
}

void ApplyFps(float value)
{
    // Stores the step, not the rate, so the next start-up turns it into a rate by its own rule.
    const int step = RoundHalfEven(value);
    SettingPopup::ApplyPropSetting("FPS", step);
    Engine::SetTargetFrameRate(ChangedFrameRate(step));
}

void ApplyQuality(float value)
{
    // Clamped before storing, so the stored index and the applied level agree.
    const int index = GraphicSettingPreset::Clamp(RoundHalfEven(value));
    SettingPopup::ApplyPropSetting("GQ", index);
    GraphicSettingPreset::At(index).Apply();
}

void ApplyRenderDistance(float value)
{
    const int distance = RoundHalfEven(value);
    SettingPopup::ApplyPropSetting("RD", distance);
    // Passed as a part of DEFAULT_RD, which is also the slider's top. The scale must be set before
    // an open world is re-fitted below; with no world open, nothing more is needed here.
    VoxelData::ScaleViewDistance(distance, SettingPopup::DEFAULT_RD);
    if (World::IsWorldReady()) {
        WorldAir::FitAll(World::BiomeRule());
        World::Instance()->CheckViewDistance();
    }
}

void ApplyFov(float value)
{
    // Stores a whole number while the camera takes the exact value: a slider at 70.4 stores 70 and
    // shows 70.4 until the setting is read again.
    SettingPopup::ApplyPropSetting("FOV", RoundHalfEven(value));
    if (CameraSystem* cameras = CameraSystem::Instance()) {
        cameras->SetCamFOV(value);
    }
}

} // namespace

std::map<std::string, int>& SettingPopup::SettingProps()
{
    // Created on first use and returned by reference, so callers change the one shared map.
    static std::map<std::string, int> props;
    return props;
}

float SettingPopup::Volume()
{
    return volume;
}

void SettingPopup::ApplyPropSetting(const std::string& name, int value)
{
    // The preference key carries the prefix; the map key is the bare name.
    Prefs::SetInt(SETTING_PREF + name, value);
    SettingProps()[name] = value;
}

void SettingPopup::LoadSetting()
{
    auto& props = SettingProps();
    props.clear();
    // Puts the raw stored value, or the fallback, into the map and returns it.
    auto read = [&](const char* name, int fallback) {
        props[name] = Prefs::GetInt(std::string(SETTING_PREF) + name, fallback);
        return props[name];
    };
    const int sfx = read("SFX", DEFAULT_SFX);
    const int fpsStep = read("FPS", DEFAULT_FPS);
    // A stored quality outside the list (an older or damaged file) takes the nearest level.
    const int quality =
        GraphicSettingPreset::Clamp(read("GQ", GraphicSettingPreset::DEFAULT_INDEX));
    // Replaces the raw value that read left in the map: a stored 3 becomes 2 here, so the slider
    // and its text match the level applied. The preference itself is not rewritten.
    props["GQ"] = quality;
    // The render distance takes its share of the view distance the device's memory gives;
    // the default is all of it.
    VoxelData::ScaleViewDistance(read("RD", DEFAULT_RD), DEFAULT_RD);
    // Read into the map for the slider; no camera is told here.
    read("FOV", DEFAULT_FOV);

    Engine::SetTargetFrameRate(LoadedFrameRate(fpsStep));
    SetVolume(sfx);
    // Applied after the render distance was scaled, so the re-fit of an open world takes both into
    // account.
    GraphicSettingPreset::At(quality).Apply();
}

Ref<SettingPopup> SettingPopup::Build(Ref<SceneObject> root)
{
    // The Graphics slider takes its upper end from the table's size: three levels give 0 to 2.
    const int presets = static_cast<int>(GraphicSettingPreset::All().size());
    Ref<Toggle> sound;
    Ref<Slider> rate;
    Ref<Slider> quality;
    Ref<Slider> distance;
    Ref<Slider> view;
    // The feedback form is built after the settings, over them; the button finds it then.
    auto feedback = std::make_shared<Ref<FeedbackPopup>>();
    Ref<Popup> popup = Dialog(root, "Settings", [&](Column& body) {
        sound = body.Toggle("Sound", true);
        rate = body.Slider(
            "Frame rate",
            {.min = MIN_FPS_STEP, .max = MAX_FPS_STEP, .value = DEFAULT_FPS, .wholeNumbers = true});
        quality = body.Slider("Graphics", {.min = 0,
                                           .max = static_cast<float>(presets - 1),
                                           .value = GraphicSettingPreset::DEFAULT_INDEX,
                                           .wholeNumbers = true});
        distance = body.Slider(
            "Render distance",
            {.min = MIN_RD, .max = DEFAULT_RD, .value = DEFAULT_RD, .wholeNumbers = true});
        view = body.Slider("Field of view", {.min = MIN_FOV, .max = MAX_FOV, .value = DEFAULT_FOV});
        body.Buttons({Secondary("News", [] { ChangeLogLoader::Show(); }),
                      Secondary("Feedback", [feedback] { FeedbackView::Open(*feedback); }),
                      Secondary("Rename", [] { PlayerInfoStream::RequestChangeName(); })});
    });
    *feedback = FeedbackView::Build(root);
    // Each control by its setting's name, for the inspector and the game's driver.
    sound->Owner().SetName("Sound switch");
    rate->Owner().SetName("Frame rate slider");
    quality->Owner().SetName("Graphics slider");
    distance->Owner().SetName("Render distance slider");
    view->Owner().SetName("Field of view slider");
    SceneObject& object = popup->Owner();
    object.SetName("SettingPopup");
    // The component sits on the dialog object, which is hidden below, so it first wakes when the
    // dialog is first shown.
    auto& settings = object.AddComponent<SettingPopup>();
    settings.sfxTgl = sound;
    settings.fps = rate;
    settings.graphicQuality = quality;
    settings.renderDistance = distance;
    settings.fov = view;
    settings.popup = popup;
    // Ties each slider to its text and to the function that words its value; OnLateFrame walks
    // this list.
    settings.valueTexts = {{rate, AddValueText(rate), DescribeRate},
                           {quality, AddValueText(quality), DescribeQuality},
                           {distance, AddValueText(distance), DescribeDistance},
                           {view, AddValueText(view), DescribeAngle}};
    object.SetActive(false);
    return Ref<SettingPopup>(settings);
}

void SettingPopup::Init()
{
    LoadSetting();
}

void SettingPopup::ShowToView()
{
    auto& props = SettingProps();
    if (Toggle* t = sfxTgl.Get()) {
        // A stored 1 turns the switch on; any other number shows as off.
        t->SetIsOn(props["SFX"] == 1, false);
    }
    auto put = [&](const Ref<Slider>& slider, const char* name) {
        if (Slider* s = slider.Get()) {
            s->SetValue(static_cast<float>(props[name]), false);
        }
    };
    put(fps, "FPS");
    put(graphicQuality, "GQ");
    put(renderDistance, "RD");
    put(fov, "FOV");
}

void SettingPopup::Open()
{
    // The controls take the current values before the dialog appears.
    ShowToView();
    if (Popup* p = popup.Get()) {
        p->Show();
    }
}

void SettingPopup::Hide()
{
    if (Popup* p = popup.Get()) {
        p->Hide();
    }
}

void SettingPopup::OnStart()
{
    if (Toggle* t = sfxTgl.Get()) {
        t->OnValueChanged().Subscribe(*this, [](bool on) {
            const int sfx = on ? 1 : 0;
            // The switch applies at once, without the one-frame wait that sliders have.
            ApplyPropSetting("SFX", sfx);
            SetVolume(sfx);
        });
    }
    // The slider references are used without a test from here on, so Build must have set them
    // before the component starts.
    Listen(*fps, ApplyFps);
    Listen(*graphicQuality, ApplyQuality);
    Listen(*renderDistance, ApplyRenderDistance);
    Listen(*fov, ApplyFov);
}

void SettingPopup::OnLateFrame()
{
    // Read every frame instead of on change, so the texts also follow values set by ShowToView and
    // a frame rate that is applied a frame after its slider moved.
    for (const ValueText& value : valueTexts) {
        if (value.slider && value.text) {
            std::string shown = value.describe(RoundHalfEven(value.slider->Value()));
            // The text is set just when it differs, which spares the label a needless update on
            // each frame.
            if (shown != value.text->Text()) {
                value.text->SetText(std::move(shown));
            }
        }
    }
}

// Subscribes a slider so that its changes reach `apply` through ExecuteLater. The value is
// captured with each change, so the delayed call uses what the slider reported then. The handler
// skips a slider that no longer exists.
void SettingPopup::Listen(Slider& slider, void (*apply)(float value))
{
    slider.OnValueChanged().Subscribe(*this, [this, ref = Ref<Slider>(slider), apply](float v) {
        if (Slider* s = ref.Get()) {
            ExecuteLater(*s, [apply, v] { apply(v); });
        }
    });
}

// Delays an action to the next frame, with a single slot for all sliders. If the frame rate slider
// goes to 1 and then 2 before that, the action for 2 replaces the one for 1. If the graphics
// slider moves next, the waiting frame rate action runs at once and the graphics action takes the
// slot.
void SettingPopup::ExecuteLater(Slider& slider, std::function<void()> action)
{
    if (currentSettingProp.Get() != &slider) {
        // Must come before the slot is overwritten below, or the other slider's last change would
        // be lost.
        RunPending();
        currentSettingProp = Ref<Slider>(slider);
    } else {
        // The same slider moved again: its wait starts over and its older action is dropped below.
        StopRoutine(sliderDelaySetting);
    }
    waitingAction = std::move(action);
    sliderDelaySetting = Commons::WaitNextFrame(*this, [this] {
        // This routine is already running its last step, so its handle is cleared first and
        // RunPending does not try to stop it.
        sliderDelaySetting = {};
        RunPending();
    });
}

void SettingPopup::RunPending()
{
    StopRoutine(sliderDelaySetting);
    sliderDelaySetting = {};
    currentSettingProp = {};
    // The action moves to a local and the state is reset before it runs, so an action that queues
    // another one does not have it wiped afterwards. With nothing waiting, this does nothing.
    if (auto action = std::move(waitingAction)) {
        // A moved-from std::function may still hold something, so it is emptied explicitly.
        waitingAction = {};
        action();
    }
}

} // namespace palomir
