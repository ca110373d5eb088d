/*
 * Tracks whether a visitor holds an accepted key for the open world and shows the resulting role.
 * A key comes from storage on enabling or from the input popup, and both paths go through
 * `ValidateKey`, which has `CheckKey` ask the server. The verdict is written to the class-wide
 * accepted key and to the credential store, and `ResetVisual` then redraws from that state and the
 * world's setting. A check that fails without a verdict changes neither, so a lost connection does
 * not cost the player a stored key.
 */
#include "community/permission/PermissionViewBtn.h"

#include "foundation/commons/Commons.h"
#include "online/net/DataCenter.h"
#include "platform/Credentials.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "storage/world/WorldRule.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "ui/loading/SoftLoading.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/popups/InputPopup.h"
#include "ui/theme/Icons.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace palomir {
namespace {

constexpr int API_VERSION = 1;
constexpr int STATUS_OK = 200;
constexpr int STATUS_FORBIDDEN = 403;
constexpr const char* INPUT_TEXT = "Enter permission key";
constexpr const char* INPUT_PLACEHOLDER = "Permission key";

// Storage for the one accepted key, shared by every instance and by the static methods. No value
// means that no key has been accepted since the last clearing.
std::optional<std::string>& Accepted()
{
    static std::optional<std::string> key;
    return key;
}

// One entry per world: world 12 gives "savedkey_12". The same name is used in the credential store
// and in the plain preferences, which is what lets `SavedKey` move an entry between them.
std::string SavedKeyName(int worldId)
{
    return PermissionViewBtn::SAVED_KEY_PREFIX + std::to_string(worldId);
}

int CurrentWorldId()
{
    const auto& world = WorldState::WorldModelData();
    return world ? world->Id : 0;
}

// Without a world record the setting reads as view-only, so `ResetVisual` shows "Visitor" and
// hides the enter-key button.
WorldPermissionSetting CurrentSetting()
{
    const auto& world = WorldState::WorldModelData();
    return world ? world->WorldSetting : WorldPermissionSetting::ViewOnly;
}

// Only a boolean true at data.status accepts. Under a 200 or 403, a body that does not parse,
// lacks the field or holds another type there counts as refused; any other status code gives no
// verdict on the key and counts as failed.
KeyCheck ReadAnswer(const RequestFormData::Reply& reply)
{
    if (reply.status != STATUS_OK && reply.status != STATUS_FORBIDDEN) {
        return KeyCheck::Failed;
    }
    // With exceptions off, a malformed body yields a discarded value, which fails the `is_object`
    // test below instead of throwing.
    const Json body = Json::parse(reply.body, nullptr, false);
    const Json* status = nullptr;
    if (body.is_object() && body.contains("data") && body["data"].is_object() &&
        body["data"].contains("status")) {
        status = &body["data"]["status"];
    }
    return status && status->is_boolean() && status->get<bool>() ? KeyCheck::Accepted
                                                                 : KeyCheck::Refused;
}

void HideInput()
{
    if (InputPopup* input = InputPopup::Instance().Get()) {
        input->Hide();
    }
}

void ShowInputError(const std::string& error)
{
    if (InputPopup* input = InputPopup::Instance().Get()) {
        input->SetError(error);
    }
}

} // namespace

// An empty accepted string is reported as no key, so callers need to test the optional only.
std::optional<std::string> PermissionViewBtn::ValidKey()
{
    const std::optional<std::string>& key = Accepted();
    if (!key || key->empty()) {
        return std::nullopt;
    }
    return key;
}

bool PermissionViewBtn::IsKeyValid()
{
    return ValidKey().has_value();
}

void PermissionViewBtn::ClearUsingKey()
{
    Accepted().reset();
}

std::string PermissionViewBtn::SavedKey(int worldId)
{
    const std::string name = SavedKeyName(worldId);
    if (auto key = Credentials::Get(name)) {
        return *key;
    }
    if (!Prefs::HasKey(name)) {
        return {};
    }
    // An empty plain entry is not copied, but it is still deleted, so the next call stops at the
    // `HasKey` test.
    std::string key = Prefs::GetString(name);
    if (!key.empty()) {
        Credentials::Set(name, key);
    }
    Prefs::DeleteKey(name);
    return key;
}

void PermissionViewBtn::StoreKey(int worldId, const std::string& key)
{
    Credentials::Set(SavedKeyName(worldId), key);
}

// Both places are cleared: a copy left in the preferences would be found by `SavedKey` and moved
// back into the credential store.
void PermissionViewBtn::DeleteKey(int worldId)
{
    const std::string name = SavedKeyName(worldId);
    Credentials::Remove(name);
    Prefs::DeleteKey(name);
}

// An empty key returns before the indicator is shown, and `onAnswer` is then not called. Otherwise
// the reply and the timer share one `finish`, and whichever runs first takes the callback out of
// `pending`.
void PermissionViewBtn::CheckKey(Component& owner, const std::string& key,
                                 std::function<void(KeyCheck)> onAnswer)
{
    if (key.empty()) {
        return;
    }
    SoftLoading::Push("Validating permission key...", LockOwner(VALIDATE_LOCK));
    // The first of the answer and the time-out ends the check; the other finds it ended.
    auto pending = std::make_shared<std::function<void(KeyCheck)>>(std::move(onAnswer));
    const auto finish = [pending](KeyCheck result) {
        if (!*pending) {
            return;
        }
        // The callback is taken out and `pending` nulled before anything else runs, so a second
        // call of `finish` returns at the test above. The explicit null matters because a
        // moved-from function has no guaranteed state.
        const auto answer = std::move(*pending);
        *pending = nullptr;
        // Unlocking comes before the answer, so an answer that starts another check under the same
        // lock does not have its indicator removed here.
        SoftLoading::Unlock(LockOwner(VALIDATE_LOCK));
        if (result == KeyCheck::Failed) {
            StackedNoticeController::Push("Cannot validate permission key!", TOAST_SECONDS);
        }
        answer(result);
    };
    auto form = std::make_shared<RequestFormData>();
    form->uri = CHECK_URI;
    form->method = "post";
    form->formData = std::vector<HttpFormPart>{
        {"permission_key", key, {}, {}},
        {"world_id", std::to_string(CurrentWorldId()), {}, {}},
    };
    form->callback = [finish](const RequestFormData::Reply& reply) { finish(ReadAnswer(reply)); };
    DataCenter::CommonMultipartFormRequest(owner, form, API_VERSION);
    // Under maintenance nothing is sent, and a check whose owner goes never answers.
    if (Component* root = DataCenter::PersistentOwner()) {
        Commons::SetTimeoutUnscaledTime(
            *root, [finish] { finish(KeyCheck::Failed); }, ANSWER_TIMEOUT_SECONDS);
    }
}

void PermissionViewBtn::ValidateKey(const std::string& key)
{
    // The answer arrives later, when the button may be gone, so the callback holds a `Ref` and
    // tests it instead of using `this`.
    const Ref<PermissionViewBtn> self(this);
    CheckKey(*this, key, [self, key](KeyCheck result) {
        PermissionViewBtn* button = self.Get();
        if (result == KeyCheck::Failed || !button) {
            return;
        }
        if (result == KeyCheck::Accepted) {
            button->SetKeyValid(key);
            StackedNoticeController::Push("Access granted!", TOAST_SECONDS);
            HideInput();
            return;
        }
        // The message must be chosen before `SetKeyInvalid` clears the accepted key: a refusal
        // while one is still held means the key worked earlier, hence the wording about the owner.
        ShowInputError(IsKeyValid() ? "Owner has changed the permission key!"
                                    : "Invalid permission key!");
        button->SetKeyInvalid(key);
    });
}

void PermissionViewBtn::SetKeyValid(const std::string& key)
{
    Accepted() = key;
    StoreKey(CurrentWorldId(), key);
    ResetVisual();
}

void PermissionViewBtn::SetKeyInvalid(const std::string& /*key*/)
{
    Accepted().reset();
    DeleteKey(CurrentWorldId());
    ResetVisual();
}

void PermissionViewBtn::ResetVisual()
{
    const WorldPermissionSetting setting = CurrentSetting();
    // Ownership plays no part in the label: with the key setting, the role is "Co-builder" only
    // while a key is accepted.
    const bool coBuilder = setting == WorldPermissionSetting::All ||
                           (setting == WorldPermissionSetting::ModifyByKey && IsKeyValid());
    if (UiText* text = permissionText.Get()) {
        text->SetText(coBuilder ? "Co-builder" : "Visitor");
    }
    if (UiText* picture = permissionImg.Get()) {
        picture->SetText(coBuilder ? Icons::BUILD : Icons::VIEW);
    }
    if (SceneObject* button = keyButton.Get()) {
        button->SetActive(!WorldState::IsMine() && setting == WorldPermissionSetting::ModifyByKey &&
                          !IsKeyValid());
    }
}

void PermissionViewBtn::ShowInput()
{
    InputPopup* input = InputPopup::Instance().Get();
    if (!input) {
        return;
    }
    const Ref<PermissionViewBtn> self(this);
    input->Show(INPUT_TEXT, INPUT_TEXT, INPUT_PLACEHOLDER, [self](const std::string& key) {
        if (PermissionViewBtn* button = self.Get()) {
            button->ValidateKey(key);
        }
    });
}

void PermissionViewBtn::OnEnable()
{
    // Every entry starts without a key: one accepted in another world is never sent here.
    ClearUsingKey();
    const WorldRule* rule = WorldState::CurrentRule();
    // A set flag means the query is refused. In that case a stored key is neither tried nor
    // deleted, and it stays for a later entry.
    const bool infoRefused = rule && rule->CheckRule(WorldRuleFlags::InfoQueriesPermision);
    if (!WorldState::IsMine() && !infoRefused) {
        const std::string stored = SavedKey(CurrentWorldId());
        if (!stored.empty()) {
            ValidateKey(stored);
        }
    }
    // Draws the state as it is now, usually without a key; an acceptance that comes later redraws
    // through `SetKeyValid`.
    ResetVisual();
}

} // namespace palomir
