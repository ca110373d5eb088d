/*
 * Redraws a switch from its toggle's value on late frames instead of listening for changes; Setup
 * runs the same step once, so the first look is already right.
 */
#include "ui/theme/ThemedSwitch.h"

#include "platform/Ui.h"
#include "ui/theme/Theme.h"

namespace palomir {

void ThemedSwitch::Setup(Toggle& t, UiImage& trackImage, UiRect& knobRect)
{
    toggle = Ref<Toggle>(t);
    track = Ref<UiImage>(trackImage);
    knob = Ref<UiRect>(knobRect);
    OnLateFrame();
}

void ThemedSwitch::OnLateFrame()
{
    const Toggle* t = toggle.Get();
    UiImage* image = track.Get();
    UiRect* k = knob.Get();
    if (!t || !image || !k) {
        return;
    }
    const bool on = t->IsOn();
    image->SetColour(on ? Theme::Role(ButtonRole::Primary)
                        : Theme::Darker(Theme::CreamDark(), 0.12f));
    const float side = on ? 1.0f : 0.0f;
    k->SetAnchors({side, 0.5f}, {side, 0.5f});
    // Anchor and pivot share a side, so the knob's outer edge sits 4 units inside that edge of its
    // parent, whatever the knob's width.
    k->SetPivot({side, 0.5f});
    k->SetAnchoredPosition({on ? -4.0f : 4.0f, 0.0f});
}

} // namespace palomir
