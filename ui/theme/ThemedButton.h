// The thick button's look: a face over a darker lip.
#pragma once

#include "platform/Scene.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Selectable.h"
#include "ui/theme/Theme.h"

namespace palomir {

class UiImage;
class UiText;
class Button;

/// Shows a button's state: the face lightens under the pointer, sinks onto its lip while
/// pressed and greys out when the button cannot be used. Reports the button's size to layout:
/// at least a target high and wide enough for its label.
class ThemedButton : public Component, public LayoutElement {
public:
    void Setup(Selectable& control, UiImage& lip, UiImage& face, UiText* label, glm::vec4 colour);
    void SetColour(glm::vec4 c);
    /// A fixed width instead of the label's.
    void SetWidth(float width) { fixedWidth = width; }
    /// A lower button, still a full target, for rows of lists.
    void SetHeight(float h) { height = h; }

    float PreferredSize(Axis axis) const override;
    float MinSize(Axis axis) const override;

private:
    void Show(SelectState state);

    Ref<UiImage> lip;
    Ref<UiImage> face;
    Ref<UiText> label;
    glm::vec4 colour{1.0f};
    float fixedWidth = 0.0f;
    float height = Theme::BUTTON_HEIGHT;
    SelectState shown = SelectState::Normal;
};

} // namespace palomir
