/*
 * Drives the owner's access panel: it draws the stored setting, sends a changed one and requests a
 * new permission key. The world record is the source for the display, and `SetupPermissionView`
 * redraws the summary and toggles from it after each change or rollback. Turning a toggle stores
 * nothing; `ApplyChangePermission` reads the toggles, writes the record ahead of the server's
 * answer and keeps the old value for a rollback. Replies and timers run after the call has
 * returned, so they reach the panel through a `Ref` and use the attempt number or a shared flag to
 * see whether they still matter.
 */
#include "community/permission/WorldPermissionSettingPopup.h"

#include "foundation/commons/Commons.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/net/DataCenter.h"
#include "platform/Clipboard.h"
#include "platform/Json.h"
#include "platform/Random.h"
#include "platform/Ui.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "ui/loading/SoftLoading.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/popups/WarningConfirmPopup.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Popup.h"
#include "ui/theme/ThemeParts.h"

#include <nlohmann/json.hpp>

namespace palomir {
namespace {

constexpr int API_VERSION = 1;
constexpr int STATUS_OK = 200;
constexpr float SHORT_TOAST_SECONDS = 2.0f;
constexpr float TOAST_SECONDS = 3.0f;
// The setting's value doubles as the index of its toggle in `permissionTgls`.
constexpr int ALL = static_cast<int>(WorldPermissionSetting::All);

void Toast(const std::string& message, float seconds)
{
    StackedNoticeController::Push(message, seconds);
}

// Without a world record this gives 0, which the presets label "View only".
int StoredSetting()
{
    const auto& world = WorldState::WorldModelData();
    return world ? static_cast<int>(world->WorldSetting) : 0;
}

void Show(const Ref<Popup>& popup)
{
    if (Popup* p = popup.Get()) {
        p->Show();
    }
}

void Hide(const Ref<Popup>& popup)
{
    if (Popup* p = popup.Get()) {
        p->Hide();
    }
}

} // namespace

// The array position must equal the setting value, because `SetupPermissionView` indexes by value
// and does not search the `setting` field.
const std::array<WorldPermissionSettingPopup::Preset, WorldPermissionSettingPopup::SETTING_COUNT>&
WorldPermissionSettingPopup::PresetPermissionInfo()
{
    static const std::array<Preset, SETTING_COUNT> presets{{
        {0, "View only", Icons::VIEW},
        {1, "With key", Icons::KEY},
        {2, "Open to all", Icons::GROUP},
    }};
    return presets;
}

// Only the open-to-all toggle has a listener here, for its warning. The other choices are read
// when the change is applied.
void WorldPermissionSettingPopup::OnStart()
{
    if (Toggle* all = permissionTgls[ALL].Get()) {
        all->OnValueChanged().Subscribe(*this, [this](bool on) { OnAllToggle(on); });
    }
}

void WorldPermissionSettingPopup::OnAllToggle(bool on)
{
    // `settingUp` is true while `SetToggles` moves the toggles, so drawing a world that is already
    // open to all does not bring up the warning.
    if (!on || settingUp) {
        return;
    }
    if (WarningConfirmPopup* warning = WarningConfirmPopup::Instance().Get()) {
        const Ref<WorldPermissionSettingPopup> self(this);
        // The first callback leaves the choice on the toggles for `ApplyChangePermission`; the
        // second drops it by redrawing the stored setting. Neither writes to the world record.
        warning->Init(
            "This setting is not recommended.<br>Allowing everyone to modify can lead to "
            "your world being ruined.",
            [] {},
            [self] {
                if (WorldPermissionSettingPopup* panel = self.Get()) {
                    panel->SetupPermissionView();
                }
            });
    }
}

void WorldPermissionSettingPopup::Open()
{
    Show(popup);
    SetupPermissionView();
    const auto& world = WorldState::WorldModelData();
    ThemeParts::SetText(keyText, world ? world->permissionKey : "");
}

void WorldPermissionSettingPopup::Close()
{
    Hide(keyPopup);
    Hide(permissionPopup);
    Hide(popup);
}

void WorldPermissionSettingPopup::SetupPermissionView()
{
    const int setting = StoredSetting();
    // The modulo keeps the index inside the table: a stored 3 would take preset 0. The toggles get
    // the raw value, so for 3 none of them would be on.
    const Preset& preset = PresetPermissionInfo()[static_cast<size_t>(setting) % SETTING_COUNT];
    ThemeParts::SetText(permissionText, preset.label);
    ThemeParts::SetText(permissionIcon, preset.icon);
    SetToggles(setting);
}

void WorldPermissionSettingPopup::SetToggles(int setting)
{
    // The toggles' looks follow their events; the panel's own listeners ignore these.
    settingUp = true;
    for (size_t i = 0; i < permissionTgls.size(); ++i) {
        if (Toggle* toggle = permissionTgls[i].Get()) {
            toggle->SetIsOn(static_cast<int>(i) == setting);
        }
    }
    settingUp = false;
}

void WorldPermissionSettingPopup::ShowPermissionPopup()
{
    if (ServerStateChecker::IsServerMaintaining()) {
        Toast("World permission can't be changed while server is maintaining!",
              SHORT_TOAST_SECONDS);
        return;
    }
    // Redrawing before showing discards a choice that was made earlier but not applied.
    SetupPermissionView();
    Show(permissionPopup);
}

// Works in a fixed order: read the choice, remember the old setting, write the new one and redraw,
// then send. The old setting has to be read before the record is overwritten, since both the reply
// and the timer need it for the rollback.
void WorldPermissionSettingPopup::ApplyChangePermission()
{
    if (!WorldState::IsMine()) {
        Toast("Only owner can change permission!", SHORT_TOAST_SECONDS);
        return;
    }
    // Stays -1 when no toggle is on, which ends the call below without a request. With only the
    // second toggle on, the loop gives 1, "With key".
    int chosen = -1;
    for (size_t i = 0; i < permissionTgls.size(); ++i) {
        if (const Toggle* toggle = permissionTgls[i].Get(); toggle && toggle->IsOn()) {
            chosen = static_cast<int>(i);
            break;
        }
    }
    // Held by value because the reply callback captures it: the result is then written to the
    // record that was changed, without looking up the current world again.
    const auto world = WorldState::WorldModelData();
    const int oldSetting = StoredSetting();
    Component* root = DataCenter::PersistentOwner();
    // Without a persistent owner neither the request nor its timer could run, so the record must
    // not be changed first.
    if (chosen < 0 || chosen == oldSetting || !world || !root) {
        return;
    }
    world->WorldSetting = static_cast<WorldPermissionSetting>(chosen);
    SetupPermissionView();
    Hide(permissionPopup);
    // This indicator is given a duration, drawn between 1 and 3 seconds, and not a lock, so the
    // reply has nothing to unlock.
    SoftLoading::Push("Updating world permission...",
                      Random::Global().Range(UPDATING_MIN_SECONDS, UPDATING_MAX_SECONDS));

    // Only the server's 200 makes the change stand: a refusal, an error or no answer at all
    // puts the old setting back, so the owner never believes a world is locked when it is not.
    const int sent = ++attempt;
    const Ref<WorldPermissionSettingPopup> self(this);
    auto form = std::make_shared<RequestFormData>();
    form->uri = "/worlds/update/" + std::to_string(world->Id);
    form->method = "post";
    form->formData = std::vector<HttpFormPart>{{"world_setting", std::to_string(chosen), {}, {}}};
    // Shared between the reply and the timer, which both outlive this call. It keeps the timer
    // from rolling back a change that has been answered.
    auto answered = std::make_shared<bool>(false);
    form->callback = [self, world, sent, oldSetting, chosen,
                      answered](const RequestFormData::Reply& reply) {
        *answered = true;
        WorldPermissionSettingPopup* panel = self.Get();
        if (panel && panel->attempt != sent) {
            return; // a later change has been made since
        }
        // A 200 after the time-out still stands: the server holds the new setting.
        if (reply.status == STATUS_OK) {
            world->WorldSetting = static_cast<WorldPermissionSetting>(chosen);
            // The owner's copy of the record carries the key, which a new world may lack.
            const Json body = Json::parse(reply.body, nullptr, false);
            // Each level is tested before it is read, because indexing a missing key of a const
            // Json is undefined. A reply without the key leaves the known one in place.
            if (body.is_object() && body.contains("data") && body["data"].is_object() &&
                body["data"].contains("permission_key") &&
                body["data"]["permission_key"].is_string()) {
                world->permissionKey = body["data"]["permission_key"].get<std::string>();
            }
        } else if (panel) {
            // With the panel alive the rollback also redraws and tells the player; without it,
            // only the record is put back.
            panel->Restore(sent, oldSetting);
        } else {
            world->WorldSetting = static_cast<WorldPermissionSetting>(oldSetting);
        }
        if (panel) {
            panel->SetupPermissionView();
        }
    };
    // The persistent root owns the request, so closing or destroying the panel does not end it.
    DataCenter::CommonMultipartFormRequest(*root, form, API_VERSION);
    Commons::SetTimeoutUnscaledTime(
        *root,
        [self, sent, oldSetting, answered] {
            if (WorldPermissionSettingPopup* panel = self.Get(); panel && !*answered) {
                panel->Restore(sent, oldSetting);
            }
        },
        ANSWER_TIMEOUT_SECONDS);
}

// Shared by a refusal and the time-out. The attempt test keeps an outdated change from overwriting
// the setting chosen after it.
void WorldPermissionSettingPopup::Restore(int sentAttempt, int oldSetting)
{
    const auto& world = WorldState::WorldModelData();
    if (sentAttempt != attempt || !world) {
        return;
    }
    world->WorldSetting = static_cast<WorldPermissionSetting>(oldSetting);
    SetupPermissionView();
    Toast("Failed to change world permission!", TOAST_SECONDS);
}

void WorldPermissionSettingPopup::RequestShowKeyPopup()
{
    if (!WorldState::IsMine()) {
        Toast("Only owner can view key!", TOAST_SECONDS);
        return;
    }
    const auto& world = WorldState::WorldModelData();
    ThemeParts::SetText(keyText, world ? world->permissionKey : "");
    Show(keyPopup);
}

// The old key stays in the record and on display until a 200 brings a non-empty one. The indicator
// is held by a lock, which has to be released on each way out: by the reply, or by the timer if no
// reply comes.
void WorldPermissionSettingPopup::RequestChangeKey()
{
    const auto world = WorldState::WorldModelData();
    if (!world) {
        return;
    }
    SoftLoading::Push("Requesting new key...", LockOwner(KEY_LOCK));
    const Ref<WorldPermissionSettingPopup> self(this);
    auto form = std::make_shared<RequestFormData>();
    form->uri = "/worlds/reset/" + std::to_string(world->Id);
    form->method = "post";
    form->body = "";
    auto answered = std::make_shared<bool>(false);
    form->callback = [self, world, answered](const RequestFormData::Reply& reply) {
        *answered = true;
        // Released before the reply is examined, so the failure return below cannot leave the
        // indicator up.
        SoftLoading::Unlock(LockOwner(KEY_LOCK));
        std::string key;
        if (reply.status == STATUS_OK) {
            const Json body = Json::parse(reply.body, nullptr, false);
            if (body.is_object() && body.contains("data") && body["data"].is_object() &&
                body["data"].contains("permission_key") &&
                body["data"]["permission_key"].is_string()) {
                key = body["data"]["permission_key"].get<std::string>();
            }
        }
        // A 200 without a key changed nothing the player can use: that is a failure too.
        if (key.empty()) {
            Toast("Failed to request new key!", SHORT_TOAST_SECONDS);
            return;
        }
        Toast("Key reset successfully!", SHORT_TOAST_SECONDS);
        world->permissionKey = key;
        if (WorldPermissionSettingPopup* panel = self.Get()) {
            ThemeParts::SetText(panel->keyText, key);
        }
    };
    DataCenter::CommonRequest(*this, form, API_VERSION);
    // The request belongs to the panel but the timer to the root, so the indicator is still
    // released when the panel goes away before the answer.
    if (Component* root = DataCenter::PersistentOwner()) {
        Commons::SetTimeoutUnscaledTime(
            *root,
            [answered] {
                if (!*answered && SoftLoading::IsLockingBy(LockOwner(KEY_LOCK))) {
                    SoftLoading::Unlock(LockOwner(KEY_LOCK));
                    Toast("Failed to request new key!", SHORT_TOAST_SECONDS);
                }
            },
            ANSWER_TIMEOUT_SECONDS);
    }
}

void WorldPermissionSettingPopup::CopyKeyToClipboard()
{
    const auto& world = WorldState::WorldModelData();
    Clipboard::SetText(world ? world->permissionKey : "");
    Toast("Key copied to clipboard!", TOAST_SECONDS);
}

} // namespace palomir
