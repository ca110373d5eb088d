// The themed pieces screens are built from.
#pragma once

#include "platform/Ref.h"
#include "ui/theme/ButtonSpec.h"
#include "ui/theme/Theme.h"

#include <string>

namespace palomir {

class SceneObject;
class UiImage;
class UiRect;
class UiText;
class LayoutSize;
class Button;
class Toggle;
class Slider;
class TextField;

/// Makes single themed elements; `Column`, `Row` and `Dialog` arrange them. Each returns the
/// new element's object, under `parent`.
class ThemeParts {
public:
    /// A bare element with a rectangle.
    static Ref<SceneObject> Element(const std::string& name, Ref<SceneObject> parent);
    /// An image filling its element.
    static UiImage& Fill(SceneObject& object, const Sprite& sprite, glm::vec4 colour);
    /// A text of the theme's ink at `size`.
    static Ref<SceneObject> Text(Ref<SceneObject> parent, const std::string& text, float size,
                                 glm::vec4 colour);
    /// A thick button: a face over a darker lip, label and optional icon.
    static Ref<SceneObject> ThickButton(Ref<SceneObject> parent, const ButtonSpec& spec);
    /// A round button with an icon, a target in size.
    static Ref<SceneObject> IconButton(Ref<SceneObject> parent, const std::string& icon,
                                       ButtonRole role, std::function<void()> onClick);
    /// An on-off switch.
    static Ref<SceneObject> Switch(Ref<SceneObject> parent, bool on);
    /// A slider track with its fill and handle.
    static Ref<SceneObject> SliderBar(Ref<SceneObject> parent);
    /// A one-line text field with a placeholder.
    static Ref<SceneObject> Field(Ref<SceneObject> parent, const std::string& placeholder);
    /// A soft pill holding an icon and a number: a currency, a count.
    static Ref<SceneObject> Chip(Ref<SceneObject> parent, const std::string& icon,
                                 const std::string& value);
    /// A strip of controls a gap apart, centred: a column when `vertical`, else a row.
    static Ref<SceneObject> Strip(const std::string& name, Ref<SceneObject> parent, bool vertical);
    /// A well that scrolls up and down: a dark cream panel clipping its one child, `Content`,
    /// which grows with what is put in it. Answers the content; the well is its parent and is
    /// sized by the caller, through `Size`.
    static Ref<SceneObject> ScrollWell(Ref<SceneObject> parent, const std::string& name);
    /// Text over the world: white with an outline.
    static Ref<SceneObject> WorldText(Ref<SceneObject> parent, const std::string& text, float size);

    /// The rectangle of an element made here. Throws `EmptyRefError` when the element is gone.
    static UiRect& Rect(const Ref<SceneObject>& element);
    /// The text of an element made by `Text` or `WorldText`. Throws like `Rect`.
    static UiText& Label(const Ref<SceneObject>& element);
    /// The object's layout size, added when it has none.
    static LayoutSize& Size(SceneObject& object);
    /// Sets a text that may be gone by now (a reply that outlived its screen); does nothing then.
    static void SetText(const Ref<UiText>& text, std::string value);
};

} // namespace palomir
