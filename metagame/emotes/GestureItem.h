// One emote button of the emote picker.
#pragma once

#include "platform/Scene.h"

namespace palomir {

class Button;
class GestureData;
class GesturePicker;
class UiText;

/// Plays its emote when tapped; a locked emote is covered by its buy control, so that a tap
/// buys (for its price, or one watched ad at a time) instead of playing. Main thread only.
class GestureItem : public Component {
public:
    void Init(GesturePicker& picker, GestureData& data);
    /// Uncovers an owned emote; a locked one keeps its buy control, which shows the price.
    void ResetView();
    void Purchase();
    void OnClick();

    Ref<UiText> icon;
    Ref<UiText> nameLabel;
    Ref<Button> overlayBuyBtn;
    Ref<UiText> priceText;
    GestureData* gestureData = nullptr;
    Ref<GesturePicker> gesturePicker;
};

} // namespace palomir
