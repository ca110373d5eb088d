/*
 * Lists rewards on an overlay and fades it in and out. Init records the instance that Instance
 * hands to callers. Show and Hide work on the same fade group, and each stops the running fade
 * before starting its own, so the latest call decides how the overlay ends up.
 */
#include "ui/reward/ReceiveOverlayController.h"

#include "foundation/commons/Commons.h"
#include "platform/Tween.h"
#include "platform/Ui.h"
#include "ui/reward/ReceiveRewardItem.h"

namespace palomir {

namespace {
Ref<ReceiveOverlayController>& TheInstance()
{
    // Empty until Init has run, so callers of Instance must test what they get.
    static Ref<ReceiveOverlayController> instance;
    return instance;
}
} // namespace

Ref<ReceiveOverlayController> ReceiveOverlayController::Instance()
{
    return TheInstance();
}

void ReceiveOverlayController::Init()
{
    TheInstance() = Ref<ReceiveOverlayController>(this);
}

void ReceiveOverlayController::Show(const std::vector<Reward>& rewardList)
{
    SceneObject& self = Owner();
    self.SetActive(true);
    if (SceneObject* parent = self.Parent()) {
        self.SetSiblingIndex(parent->ChildCount() - 1);
    }
    if (FadeGroup* group = canvasGroup.Get()) {
        // From wherever a closing fade has got to; that fade and its hiding are cancelled.
        Tween::StopAll(*group);
        // Undoes what Hide switched off, without waiting for the fade.
        group->SetInteractable(true);
        group->SetBlocksPointer(true);
        Tween::Fade(*group, 1.0f, FADE_SECONDS).SetEase(Ease::QuadOut);
    }
    SceneObject* container = rewardContainer.Get();
    if (!container) {
        return;
    }
    // Gone from sight at once; destroyed at the end of the frame.
    for (int i = 0; i < container->ChildCount(); ++i) {
        container->Child(i).SetActive(false);
    }
    Commons::DestroyAllChildren(container->GetTransform());
    // The new cards must come after the clearing, which would otherwise remove them too.
    for (const auto& [icon, text] : rewardList) {
        // Calling an empty std::function would throw, so without a template the overlay shows no
        // cards.
        if (!rewardItemTemplate) {
            break;
        }
        const Ref<SceneObject> entry = rewardItemTemplate(Ref<SceneObject>(container));
        if (auto* item = entry ? entry->GetComponent<ReceiveRewardItem>() : nullptr) {
            item->SetReward(icon, text);
        }
    }
}

void ReceiveOverlayController::Hide()
{
    FadeGroup* group = canvasGroup.Get();
    // With nothing to fade, the overlay disappears at once.
    if (!group) {
        Owner().SetActive(false);
        return;
    }
    group->SetInteractable(false);
    group->SetBlocksPointer(false);
    Tween::StopAll(*group);
    // The overlay may be destroyed before the fade ends, so the handler keeps a reference and
    // tests it then.
    const Ref<ReceiveOverlayController> self(this);
    Tween::Fade(*group, 0.0f, FADE_SECONDS).SetEase(Ease::QuadIn).OnComplete([self] {
        if (ReceiveOverlayController* overlay = self.Get()) {
            overlay->Owner().SetActive(false);
        }
    });
}

// Still true while a closing fade runs, because the object is deactivated when that fade
// completes.
bool ReceiveOverlayController::IsShown() const
{
    return Owner().ActiveInHierarchy();
}

} // namespace palomir
