/*
 * Edits the open world's rule: the fly, destroy and build flags, the time mode, the start time and
 * the weather. A control's event leads to a handler that checks ownership, writes to the current
 * `WorldRule` and calls `LoadSetting`, which redraws the controls from the rule. That redraw
 * raises the same events again, so `loading` has to be true around it, or the handlers would call
 * themselves. The rule changes at once, while marking the world dirty waits until the panel is
 * hidden.
 */
#include "community/permission/WorldRuleSetting.h"

#include "blocklogic/weather/WeatherSystemController.h"
#include "foundation/commons/Commons.h"
#include "foundation/math/CommonMath.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/net/DataCenter.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "storage/legacy/WorldSnapshot.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "ui/help/HowToPlay.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/theme/Popup.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace palomir {
namespace {

constexpr glm::vec4 FIELD_ENABLED{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 FIELD_DISABLED{0.5f, 0.5f, 0.5f, 1.0f};
constexpr float HOURS_PER_DAY = 24.0f;
constexpr float MINUTES_PER_HOUR = 60.0f;

/// The one pending weather notice, owned by the root so it outlives the panel.
RoutineHandle& WeatherNotice()
{
    static RoutineHandle handle;
    return handle;
}

// The first weather change on this device opens the help page and records that in the preferences;
// later ones show a toast with the weather's name.
void ShowWeatherNotice(int setting)
{
    if (Prefs::GetInt(WorldRuleSetting::TUTORIAL_KEY, 0) != 0) {
        StackedNoticeController::Push(
            std::string("Weather setting changed to ") +
                WorldRuleSetting::WeatherNames()[static_cast<size_t>(setting) %
                                                 WorldRuleSetting::WEATHER_SETTINGS],
            WorldRuleSetting::TOAST_SECONDS);
        return;
    }
    Prefs::SetInt(WorldRuleSetting::TUTORIAL_KEY, 1);
    if (HowToPlay* help = HowToPlay::Instance()) {
        help->OpenSpecificPageWithId(WorldRuleSetting::WEATHER_HELP_PAGE);
    }
}

} // namespace

std::string WorldRuleSetting::DayCycleTimeToString(float time)
{
    const float hours = HOURS_PER_DAY * time;
    const int h = CommonMath::RoundToEven(hours);
    const int m = CommonMath::RoundToEven((hours - static_cast<float>(h)) * MINUTES_PER_HOUR);
    return fmt::format("{:02}:{:02}", h, m);
}

// The position is the stored weather value and the index of its toggle, so the order here must
// match `weatherSettingTgls`: the third toggle, index 2, is "Snowy".
const std::array<const char*, WorldRuleSetting::WEATHER_SETTINGS>& WorldRuleSetting::WeatherNames()
{
    static const std::array<const char*, WEATHER_SETTINGS> names{"Default", "Sunny", "Snowy",
                                                                 "Rainy", "Clear"};
    return names;
}

void WorldRuleSetting::OnStart()
{
    // Index 0 of each pair is the "allowed" toggle. One listener per pair is enough, because it
    // runs when that toggle goes on and when it goes off.
    ListenToFlag(WorldRuleFlags::FlyPermission, flyAllowTgl[0]);
    ListenToFlag(WorldRuleFlags::DestructPermission, destructAllowTgl[0]);
    ListenToFlag(WorldRuleFlags::BuildPermission, buildAllowTgl[0]);
    for (const Ref<Toggle>& toggle : timeModeTgls) {
        if (Toggle* t = toggle.Get()) {
            t->OnValueChanged().Subscribe(*this, [this](bool) {
                if (!loading) {
                    OnTimeModeChange();
                }
            });
        }
    }
    for (const Ref<Toggle>& toggle : weatherSettingTgls) {
        if (Toggle* t = toggle.Get()) {
            t->OnValueChanged().Subscribe(*this, [this](bool on) {
                // Choosing one weather turns another off: one change, not two.
                if (!loading && on) {
                    OnWeatherSettingChange();
                }
            });
        }
    }
}

void WorldRuleSetting::ListenToFlag(WorldRuleFlags flag, const Ref<Toggle>& allowed)
{
    if (Toggle* t = allowed.Get()) {
        // The `Ref` is captured by copy and tested when the event comes, so the listener does not
        // depend on the parameter or on the toggle still existing.
        t->OnValueChanged().Subscribe(*this, [this, flag, allowed](bool) {
            if (!loading && allowed) {
                OnChangeFlag(flag, *allowed);
            }
        });
    }
}

void WorldRuleSetting::OnFrame()
{
    if (Input::IsHeld(Key::LeftControl) && Input::GetKeyDown(Key::Keypad0)) {
        TurnOnAllFlag();
        StackedNoticeController::Push("All flags turned on!", TOAST_SECONDS);
    }
}

void WorldRuleSetting::Open()
{
    if (Popup* p = popup.Get()) {
        p->Show();
    }
    // Marks the opening as one that `OnHidden` has to finish.
    shown = true;
    if (SceneObject* row = weatherSettingRow.Get()) {
        row->SetActive(RemoteConfigLoader::GetBool("weather_enable"));
    }
    LoadSetting();
}

void WorldRuleSetting::Close()
{
    if (Popup* p = popup.Get()) {
        p->Hide();
    }
    OnHidden();
}

void WorldRuleSetting::OnDisable()
{
    OnHidden();
}

// `Close` and `OnDisable` both end here, possibly one after the other. Clearing `shown` first
// makes the second call return, so one opening adds at most 1 to the modification count.
void WorldRuleSetting::OnHidden()
{
    if (!shown) {
        return;
    }
    shown = false;
    // For the owner, hiding the panel counts as a modification whether or not a control was
    // touched. A visitor's visit does not mark the world, but the weather event below is raised
    // for both.
    if (WorldState::IsMine()) {
        WorldState::MarkAsDirty();
        if (const auto& world = WorldState::WorldModelData(); world && world->SessionSnapshot) {
            ++world->SessionSnapshot->modified_count;
        }
    }
    WeatherSystemController::onWeatherSettingChange().Raise();
}

// Sets each toggle on or off by its index. A `chosen` outside the range turns all of them off.
void WorldRuleSetting::ShowChoice(const Ref<Toggle>* toggles, size_t count, int chosen)
{
    for (size_t i = 0; i < count; ++i) {
        if (Toggle* t = toggles[i].Get()) {
            t->SetIsOn(static_cast<int>(i) == chosen);
        }
    }
}

// Falls back to 0 when no toggle is on, so callers get a usable index for any non-empty array.
int WorldRuleSetting::FirstOn(const Ref<Toggle>* toggles, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (const Toggle* t = toggles[i].Get(); t && t->IsOn()) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// Returns without a rule before `loading` is set. Past that point nothing may leave early, or
// `loading` would stay true and the listeners would ignore the player from then on.
void WorldRuleSetting::LoadSetting()
{
    const WorldRule* rule = WorldState::CurrentRule();
    if (!rule) {
        return;
    }
    // The toggles' looks follow their events; the panel's own listeners ignore these.
    loading = true;
    ShowChoice(timeModeTgls.data(), timeModeTgls.size(), rule->TimeMode());
    // In realtime mode the stored start time is not shown, and the line after this disables its
    // controls.
    if (UiText* text = startTime.Get()) {
        text->SetText(rule->TimeMode() == REALTIME_MODE
                          ? std::string("Realtime")
                          : DayCycleTimeToString(rule->StartGameDayTime()));
    }
    SetStartTimeInputEnable(rule->TimeMode() != REALTIME_MODE);
    const auto showFlag = [rule, this](WorldRuleFlags flag,
                                       const std::array<Ref<Toggle>, 2>& pair) {
        // A set flag means restricted, so it lights index 1; a clear flag lights index 0,
        // "allowed".
        ShowChoice(pair.data(), pair.size(), rule->CheckRule(flag) ? 1 : 0);
    };
    showFlag(WorldRuleFlags::FlyPermission, flyAllowTgl);
    showFlag(WorldRuleFlags::DestructPermission, destructAllowTgl);
    showFlag(WorldRuleFlags::BuildPermission, buildAllowTgl);
    ShowChoice(weatherSettingTgls.data(), weatherSettingTgls.size(), rule->WeatherSetting());
    loading = false;
}

// A refusal also redraws from the rule, which puts back the control the player has just moved.
// Handlers must call this before writing to the rule.
bool WorldRuleSetting::ValidatePermission()
{
    if (WorldState::IsMine()) {
        return true;
    }
    StackedNoticeController::Push("Only owner can change world setting!", TOAST_SECONDS);
    LoadSetting();
    return false;
}

void WorldRuleSetting::OnChangeFlag(WorldRuleFlags flag, const Toggle& allowed)
{
    // Turns the toggle's meaning round for the rule: "allowed" going off gives `restricted` true,
    // the flag is set, and the redraw lights index 1 of the pair.
    const bool restricted = !allowed.IsOn();
    if (!ValidatePermission()) {
        return;
    }
    if (WorldRule* rule = WorldState::CurrentRule()) {
        rule->FlagSet(flag, restricted);
    }
    LoadSetting();
}

void WorldRuleSetting::OnTimeModeChange()
{
    if (!ValidatePermission()) {
        return;
    }
    const int mode = FirstOn(timeModeTgls.data(), timeModeTgls.size());
    SetStartTimeInputEnable(mode != REALTIME_MODE);
    if (WorldRule* rule = WorldState::CurrentRule()) {
        rule->SetTimeMode(mode);
    }
    LoadSetting();
}

void WorldRuleSetting::ChangeStartTime(int delta)
{
    if (!ValidatePermission()) {
        return;
    }
    if (WorldRule* rule = WorldState::CurrentRule()) {
        float t = rule->StartGameDayTime() + static_cast<float>(delta) * HOUR_STEP;
        // Wraps around midnight in both directions, since the time is a fraction of a day: 1.25
        // less its floor of 1 gives 0.25, and -0.25 less its floor of -1 gives 0.75, or 18 hours.
        t = t - std::floor(t);
        rule->SetStartGameDayTime(std::clamp(t, 0.0f, 1.0f));
    }
    LoadSetting();
}

void WorldRuleSetting::OnWeatherSettingChange()
{
    if (!ValidatePermission()) {
        return;
    }
    const int setting = FirstOn(weatherSettingTgls.data(), weatherSettingTgls.size());
    if (WorldRule* rule = WorldState::CurrentRule()) {
        rule->SetWeatherSetting(static_cast<uint8_t>(setting));
    }
    if (Component* root = DataCenter::PersistentOwner()) {
        // Stopping the pending notice first means that several quick changes end in one notice,
        // for the last weather chosen.
        root->StopRoutine(WeatherNotice());
        // The setting is captured by value and the routine runs on the root, so the notice still
        // appears with the right name if the panel closes in the meantime.
        WeatherNotice() = Commons::WaitSomeFrames(*root, WEATHER_NOTICE_FRAMES,
                                                  [setting] { ShowWeatherNotice(setting); });
    }
    LoadSetting();
}

void WorldRuleSetting::TurnOnAllFlag()
{
    if (!ValidatePermission()) {
        return;
    }
    if (WorldRule* rule = WorldState::CurrentRule()) {
        rule->TurnOnAllFlag();
    }
    LoadSetting();
}

// The field is only greyed to match; what blocks the change is that the two buttons stop being
// interactable.
void WorldRuleSetting::SetStartTimeInputEnable(bool enable)
{
    if (Button* up = startTimeUp.Get()) {
        up->SetInteractable(enable);
    }
    if (Button* down = startTimeDown.Get()) {
        down->SetInteractable(enable);
    }
    if (UiImage* field = startTimefieldBg.Get()) {
        field->SetColour(enable ? FIELD_ENABLED : FIELD_DISABLED);
    }
}

} // namespace palomir
