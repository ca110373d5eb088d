// The emote picker of the world's HUD.
#pragma once

#include "platform/Scene.h"

#include <functional>
#include <vector>

namespace palomir {

class GestureData;
class GestureItem;
class Popup;

/// One button per emote of the catalogue, rebuilt each time the picker shows. Choosing an
/// owned emote plays it on the player's character and closes the picker; nothing plays while
/// the player rides. Main thread only.
class GesturePicker : public Component {
public:
    static constexpr const char* RIDING_NOTICE = "Cannot use emote while riding mount";
    static constexpr float NOTICE_SECONDS = 2.0f;

    GesturePicker();
    static Ref<GesturePicker> Instance();

    void OnUse(GestureData& gestureData);
    /// Shows the picker when hidden and hides it when shown.
    void Toggle();

    std::function<Ref<GestureItem>(Ref<SceneObject>)> gestureItemTemplate;
    Ref<SceneObject> container;
    Ref<Popup> popup;
    std::vector<Ref<GestureItem>> gestureItems;

protected:
    void OnEnable() override;
    void OnDestroy() override;
};

} // namespace palomir
