// Popups drawn over a blanked 3D view, opened by name.
#pragma once

#include "platform/Event.h"
#include "platform/Routine.h"
#include "platform/Scene.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace palomir {

class Camera;

/// A second popup registry: while one of its popups is open the main camera draws only
/// `UILayerMask`, so the world is hidden behind the popup. The world comes back when
/// `CheckAllPopupHide` finds every popup closed; close controls call it. Main thread only.
class GlobalCameraOverlayUI : public Component {
public:
    using Entry = std::pair<std::string, Ref<SceneObject>>;

    static Ref<GlobalCameraOverlayUI> Instance();
    /// Opens a popup by name over the main camera; the camera argument has no effect.
    static void ShowPopup(std::string_view popupName, Camera* camera = nullptr);

    /// Gives the main camera its mask back and raises `onAllPopupHide` when none is open.
    void CheckAllPopupHide();
    Ref<SceneObject> GetPopup(std::string_view popupName) const;
    /// Closes every popup; the camera and the events are left alone.
    void CloseAllPopup();
    void Register(std::string name, Ref<SceneObject> popup);

    std::vector<Entry> popupList;
    Event<> onPopupShow;
    Event<> onAllPopupHide;
    /// The camera layers kept while a popup is open; the interface is not drawn by cameras.
    uint32_t UILayerMask = 0;

    /// The main camera's mask from before the first open popup.
    static uint32_t currentCameraCullingLayerMask;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    bool AnyShown() const;
    void Open(std::string_view popupName);

    RoutineHandle checkPopupShow;
};

} // namespace palomir
