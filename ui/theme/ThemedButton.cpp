/*
 * Draws a two-layer button from the state of its control and tells layout how large it wants to
 * be. Setup stores the images and subscribes to the control; from then on state changes and
 * SetColour both end in Show, which colours both layers and places the face. Show keeps the state
 * it was last given, so a new colour can be applied without asking the control again.
 */
#include "ui/theme/ThemedButton.h"

#include "platform/Ui.h"

#include <algorithm>

namespace palomir {

void ThemedButton::Setup(Selectable& control, UiImage& lipImage, UiImage& faceImage,
                         UiText* labelText, glm::vec4 c)
{
    lip = Ref<UiImage>(lipImage);
    face = Ref<UiImage>(faceImage);
    label = Ref<UiText>(labelText);
    colour = c;
    control.OnStateChanged().Subscribe(*this, [this](SelectState s) { Show(s); });
    // The subscription reports changes, so the state the control is already in has to be drawn
    // here.
    Show(control.State());
}

void ThemedButton::SetColour(glm::vec4 c)
{
    colour = c;
    Show(shown);
}

void ThemedButton::Show(SelectState state)
{
    shown = state;
    UiImage* f = face.Get();
    UiImage* l = lip.Get();
    if (!f || !l) {
        return;
    }
    // Grey is the mean of the channels: {0.9, 0.6, 0.3} turns into 0.6 in all three, with the
    // alpha kept.
    const float grey = (colour.x + colour.y + colour.z) / 3.0f;
    const glm::vec4 disabled{grey, grey, grey, colour.w};
    const glm::vec4 body = state == SelectState::Disabled      ? disabled
                           : state == SelectState::Highlighted ? Theme::Lighter(colour)
                           : state == SelectState::Pressed     ? Theme::Darker(colour, 0.08f)
                                                               : colour;
    f->SetColour(body);
    l->SetColour(Theme::Darker(state == SelectState::Disabled ? disabled : colour));
    const float sink = state == SelectState::Pressed ? Theme::BUTTON_SINK : 0.0f;
    auto* rect = f->Owner().GetComponent<UiRect>();
    rect->SetAnchors({0, 0}, {1, 1});
    // Both edges move down by the same sink, so the face keeps its height; unpressed, BUTTON_LIP
    // of the lip shows below it.
    rect->SetOffsets({0, Theme::BUTTON_LIP - sink}, {0, -sink});
}

float ThemedButton::PreferredSize(Axis axis) const
{
    if (axis == Axis::Vertical) {
        return height;
    }
    // A fixed width wins outright, even under BUTTON_MIN_WIDTH; zero means none was set.
    if (fixedWidth > 0.0f) {
        return fixedWidth;
    }
    const UiText* text = label.Get();
    if (!text) {
        return Theme::BUTTON_MIN_WIDTH;
    }
    // The face's row holds an icon before the label, when there is one, and the padding.
    const SceneObject* face = text->Owner().Parent();
    if (face && face->GetComponent<HorizontalLayout>()) {
        return std::max(Theme::BUTTON_MIN_WIDTH,
                        Layout::PreferredSize(*face->GetComponent<UiRect>(), Axis::Horizontal));
    }
    const float labelWidth =
        Layout::PreferredSize(*text->Owner().GetComponent<UiRect>(), Axis::Horizontal);
    return std::max(Theme::BUTTON_MIN_WIDTH, labelWidth + 2 * Theme::PADDING);
}

float ThemedButton::MinSize(Axis axis) const
{
    return axis == Axis::Vertical ? height : Theme::TARGET;
}

} // namespace palomir
