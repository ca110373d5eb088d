#include "online/profile/ChangeNameGender.h"

#include "online/net/DataCenter.h"
#include "online/player/PlayerGlobalInfo.h"
#include "online/services/ServiceManager.h"
#include "platform/Ui.h"
#include "ui/naming/NameRules.h"
#include "ui/theme/Popup.h"

#include <nlohmann/json.hpp>

namespace palomir {

namespace {
constexpr int UPDATE_API_VERSION = 1;
constexpr int STATUS_OK = 200;
} // namespace

Ref<ChangeNameGender>& ChangeNameGender::Made()
{
    static Ref<ChangeNameGender> made;
    return made;
}

void ChangeNameGender::Open()
{
    // The dialog wakes at its first showing, so the one made is asked before the instance.
    const Ref<ChangeNameGender> dialog = Instance() ? Instance() : Made();
    if (ChangeNameGender* d = dialog.Get(); d && d->popup) {
        d->popup->Show();
    }
}

void ChangeNameGender::OnEnable()
{
    const bool boy = PlayerGlobalInfo::PlayerGender() == PlayerGlobalInfo::Gender::Male;
    for (size_t i = 0; i < genderToggles.size(); ++i) {
        if (Toggle* toggle = genderToggles[i].Get()) {
            toggle->SetIsOn(i == 0 ? boy : !boy, true);
        }
    }
    if (TextField* field = nameInput.Get()) {
        field->SetText(PlayerGlobalInfo::PlayerName(), false);
    }
    if (UiText* error = nameErrorText.Get()) {
        error->SetText("");
    }
}

void ChangeNameGender::Submit()
{
    if (!NameRules::Accept(nameInput.Get(), nameErrorText.Get())) {
        return;
    }
    // The change is applied when the advert ends, whatever it reports; with no advert ready
    // nothing happens and the dialog stays open.
    const Ref<ChangeNameGender> self(this);
    ServiceManager::ShowReward([self](bool) {
        if (ChangeNameGender* dialog = self.Get()) {
            dialog->Apply();
        }
    });
}

void ChangeNameGender::Apply()
{
    const std::string name = nameInput ? nameInput->Text() : std::string();
    auto form = std::make_shared<RequestFormData>();
    form->uri = "/users/update";
    form->method = "post";
    form->body = nlohmann::json{{"name", name}}.dump();
    form->callback = [name](const RequestFormData::Reply& reply) {
        if (reply.status == STATUS_OK) {
            PlayerGlobalInfo::SetPlayerName(name);
        }
    };
    // The root owns the request: the dialog closes before the answer comes.
    DataCenter::PersistentRequest(std::move(form), UPDATE_API_VERSION);
    PlayerGlobalInfo::SetPlayerName(name);
    const bool boy =
        !genderToggles.empty() && genderToggles.front() && genderToggles.front()->IsOn();
    PlayerGlobalInfo::SetPlayerGender(boy ? PlayerGlobalInfo::Gender::Male
                                          : PlayerGlobalInfo::Gender::Female);
    if (Popup* p = popup.Get()) {
        p->Hide();
    } else {
        Owner().SetActive(false);
    }
}

bool ChangeNameGender::IsShown() const
{
    return Owner().ActiveInHierarchy();
}

} // namespace palomir
