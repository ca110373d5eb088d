// The on-off switch's look.
#pragma once

#include "platform/Scene.h"

namespace palomir {

class Toggle;
class UiImage;
class UiRect;

/// Shows a toggle as a switch: a track that turns green when on, and a knob that slides to
/// the side of the value. Follows the toggle however it was set, with or without events.
class ThemedSwitch : public Component {
public:
    void Setup(Toggle& toggle, UiImage& track, UiRect& knob);

protected:
    void OnLateFrame() override;

private:
    Ref<Toggle> toggle;
    Ref<UiImage> track;
    Ref<UiRect> knob;
};

} // namespace palomir
