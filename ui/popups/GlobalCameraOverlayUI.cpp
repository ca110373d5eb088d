/*
 * Keeps a list of named popups and narrows the main camera's culling mask while they are open.
 * `ShowPopup` finds the registered instance and hands over to Open, which saves the mask,
 * activates the popup and starts a poll. Giving the mask back is a separate step,
 * `CheckAllPopupHide`, which acts only when no popup is active.
 */
#include "ui/popups/GlobalCameraOverlayUI.h"

#include "foundation/commons/Commons.h"
#include "platform/Render.h"
#include "ui/popups/IInitializable.h"

namespace palomir {

namespace {

constexpr float POLL_SECONDS = 0.1f;

Ref<GlobalCameraOverlayUI>& TheInstance()
{
    static Ref<GlobalCameraOverlayUI> instance;
    return instance;
}

} // namespace

// All bits are set, so every layer is drawn if the mask is given back before any popup has opened.
uint32_t GlobalCameraOverlayUI::currentCameraCullingLayerMask = ~0u;

Ref<GlobalCameraOverlayUI> GlobalCameraOverlayUI::Instance()
{
    return TheInstance();
}

void GlobalCameraOverlayUI::OnCreate()
{
    TheInstance() = Ref<GlobalCameraOverlayUI>(this);
}

void GlobalCameraOverlayUI::OnStart()
{
    // Only popups registered by now are hidden and initialised; Init runs after the popup has been
    // deactivated.
    for (const Entry& entry : popupList) {
        if (SceneObject* popup = entry.second.Get()) {
            popup->SetActive(false);
            popup->VisitComponents([](Component& part) {
                if (auto* initializable = dynamic_cast<IInitializable*>(&part)) {
                    initializable->Init();
                }
            });
        }
    }
}

void GlobalCameraOverlayUI::Register(std::string name, Ref<SceneObject> popup)
{
    popupList.emplace_back(std::move(name), popup);
}

Ref<SceneObject> GlobalCameraOverlayUI::GetPopup(std::string_view popupName) const
{
    // Register does not refuse duplicates, so the earliest entry of a name is the one found.
    for (const Entry& entry : popupList) {
        if (entry.first == popupName) {
            return entry.second;
        }
    }
    return {};
}

bool GlobalCameraOverlayUI::AnyShown() const
{
    for (const Entry& entry : popupList) {
        if (const SceneObject* popup = entry.second.Get(); popup && popup->ActiveSelf()) {
            return true;
        }
    }
    return false;
}

void GlobalCameraOverlayUI::ShowPopup(std::string_view popupName, Camera*)
{
    if (GlobalCameraOverlayUI* registry = TheInstance().Get()) {
        registry->Open(popupName);
    }
}

void GlobalCameraOverlayUI::Open(std::string_view popupName)
{
    // Screen canvases draw over whatever camera is current, so there is nothing to bind here.
    if (Camera* main = Camera::Main()) {
        // Saved only for the first popup. With a mask of 0xFF and a `UILayerMask` of 0x20, the
        // first opening stores 0xFF; a second one would otherwise store 0x20 and lose the world's
        // layers.
        if (!AnyShown()) {
            currentCameraCullingLayerMask = main->cullingMask;
        }
        main->cullingMask = UILayerMask;
    }
    if (SceneObject* popup = GetPopup(popupName).Get()) {
        popup->SetActive(true);
        if (SceneObject* parent = popup->Parent()) {
            popup->SetSiblingIndex(parent->ChildCount() - 1);
        }
    }
    // Ends the poll of an earlier opening, so that one at most runs.
    StopRoutine(checkPopupShow);
    const Ref<GlobalCameraOverlayUI> self(this);
    checkPopupShow = Commons::SetIntervalUnscaledTime(
        *this,
        [self] {
            // The poll only stops itself here; the mask and `onAllPopupHide` belong to
            // `CheckAllPopupHide`.
            if (GlobalCameraOverlayUI* registry = self.Get(); registry && !registry->AnyShown()) {
                registry->StopRoutine(registry->checkPopupShow);
            }
        },
        POLL_SECONDS);
    onPopupShow.Raise();
}

void GlobalCameraOverlayUI::CheckAllPopupHide()
{
    if (AnyShown()) {
        return;
    }
    if (Camera* main = Camera::Main()) {
        main->cullingMask = currentCameraCullingLayerMask;
    }
    onAllPopupHide.Raise();
}

void GlobalCameraOverlayUI::CloseAllPopup()
{
    for (const Entry& entry : popupList) {
        if (SceneObject* popup = entry.second.Get()) {
            popup->SetActive(false);
        }
    }
}

} // namespace palomir
