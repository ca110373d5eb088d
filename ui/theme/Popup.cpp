/*
 * Runs a popup's life on its FadeGroup and panel: Show can interrupt a fade-out, and Hide
 * deactivates the object only once its fade has ended.
 */
#include "ui/theme/Popup.h"

#include "platform/Tween.h"
#include "platform/Ui.h"
#include "ui/theme/Theme.h"

namespace palomir {

void Popup::Show()
{
    hiding = false;
    SceneObject& self = Owner();
    self.SetActive(true);
    if (SceneObject* parent = self.Parent()) {
        self.SetSiblingIndex(parent->ChildCount() - 1); // drawn over everything else
    }
    auto* group = self.GetComponent<FadeGroup>();
    if (group) {
        // Stops a fade-out still under way, which would otherwise go on to deactivate the popup
        // just shown.
        Tween::StopAll(*group);
        group->SetAlpha(0.0f);
        group->SetInteractable(true);
        Tween::Fade(*group, 1.0f, Theme::POPUP_SECONDS).SetEase(Ease::QuadOut);
    }
    if (SceneObject* p = panel.Get()) {
        Tween::StopAll(*p);
        p->GetTransform().SetLocalScale(glm::vec3(Theme::POPUP_START_SCALE));
        Tween::Scale(*p, glm::vec3(1.0f), Theme::POPUP_SECONDS).SetEase(Ease::BackOut);
    }
}

void Popup::Hide()
{
    // The popup stays active while it fades, so IsShown alone would let a second Hide restart the
    // fade.
    if (!IsShown() || hiding) {
        return;
    }
    hiding = true;
    auto* group = Owner().GetComponent<FadeGroup>();
    if (!group) {
        Owner().SetActive(false);
        hidden.Raise();
        return;
    }
    group->SetInteractable(false);
    Tween::StopAll(*group);
    // Hiding is quicker than showing: 0.22 × 0.6 = 0.132 seconds.
    Tween::Fade(*group, 0.0f, Theme::POPUP_SECONDS * 0.6f)
        .SetEase(Ease::QuadIn)
        .OnComplete([ref = Ref<Popup>(this)] {
            if (Popup* popup = ref.Get()) {
                // State is settled before the event, so a handler finds the popup hidden and may
                // show it again.
                popup->hiding = false;
                popup->Owner().SetActive(false);
                popup->hidden.Raise();
            }
        });
}

bool Popup::IsShown() const
{
    return Owner().ActiveInHierarchy();
}

} // namespace palomir
