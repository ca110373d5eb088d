#include "ui/popups/GlobalUI.h"

#include "foundation/commons/Commons.h"
#include "foundation/hub/SignalHub.h"
#include "ui/popups/IInitializable.h"
#include "ui/settings/SettingPopup.h"
#include "ui/theme/Popup.h"

#include <algorithm>

namespace palomir {

namespace {

/// How often, in seconds of real time, the registry looks whether its popups have closed.
constexpr float POLL_SECONDS = 0.1f;

} // namespace

void GlobalUI::OnStart()
{
    for (const Entry& entry : popupList) {
        SceneObject* popup = entry.second.Get();
        if (!popup) {
            continue;
        }
        popup->SetActive(false);
        std::vector<Component*> parts;
        popup->GetComponents(parts);
        for (Component* part : parts) {
            if (auto* initializable = dynamic_cast<IInitializable*>(part)) {
                initializable->Init();
            }
        }
    }
    // The settings popup is built with each world's HUD, but the player's settings apply from
    // here, so that Home already plays at the stored volume.
    SettingPopup::LoadSetting();
}

void GlobalUI::ShowPopup(std::string_view popupName)
{
    GlobalUI* ui = Instance().Get();
    if (!ui) {
        return;
    }
    if (SceneObject* popup = ui->GetPopup(popupName).Get()) {
        if (Popup* themed = popup->GetComponent<Popup>()) {
            // A themed popup eases in again, also after its last closing faded it out.
            themed->Show();
        } else {
            popup->SetActive(true);
            if (SceneObject* parent = popup->Parent()) {
                popup->SetSiblingIndex(parent->ChildCount() - 1);
            }
        }
    }
    SignalHub::SetOverlayState(*ui, true);
    ui->StopRoutine(ui->checkPopupShow);
    const Ref<GlobalUI> self(ui);
    ui->checkPopupShow = Commons::SetIntervalUnscaledTime(
        *ui,
        [self] {
            if (GlobalUI* u = self.Get()) {
                u->Poll();
            }
        },
        POLL_SECONDS);
}

void GlobalUI::Poll()
{
    if (AnyShown()) {
        return;
    }
    SignalHub::SetOverlayState(*this, false);
    StopRoutine(checkPopupShow);
    checkPopupShow = {};
}

Ref<SceneObject> GlobalUI::GetPopup(std::string_view popupName) const
{
    const auto it = std::find_if(popupList.begin(), popupList.end(),
                                 [&](const Entry& e) { return e.first == popupName; });
    return it == popupList.end() ? Ref<SceneObject>() : it->second;
}

void GlobalUI::CloseAllPopup()
{
    for (const Entry& entry : popupList) {
        if (SceneObject* popup = entry.second.Get()) {
            popup->SetActive(false);
        }
    }
    SignalHub::SetOverlayState(*this, false);
}

void GlobalUI::Register(std::string name, Ref<SceneObject> popup)
{
    popupList.emplace_back(std::move(name), popup);
}

bool GlobalUI::AnyShown() const
{
    return std::any_of(popupList.begin(), popupList.end(), [](const Entry& e) {
        const SceneObject* popup = e.second.Get();
        return popup && popup->ActiveSelf();
    });
}

} // namespace palomir
