// Builds a column of themed pieces.
#pragma once

#include "platform/Ref.h"
#include "ui/theme/ButtonSpec.h"
#include "ui/theme/Theme.h"

#include <functional>
#include <string>
#include <vector>

namespace palomir {

class SceneObject;
class Button;
class ScrollView;
class Slider;
class TextField;
class Toggle;
class UiText;
class Row;

struct LabelOptions {
    /// Secondary text: lighter ink.
    bool soft = false;
    bool centred = false;
    float size = Theme::TEXT_BODY;
};

struct TextFieldOptions {
    std::string placeholder;
    std::string text;
    /// Characters at most; 0 for no limit.
    int maxLength = 0;
};

struct SliderOptions {
    float min = 0.0f;
    float max = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
};

/// Stacks pieces top to bottom, a step apart, each as wide as the column. Screens are written
/// with it: they say what is shown, and the theme says how.
class Column {
public:
    explicit Column(Ref<SceneObject> container);
    Ref<SceneObject> Object() const { return container; }

    Ref<UiText> Label(const std::string& text, LabelOptions options = {});
    Ref<UiText> Heading(const std::string& text);
    Ref<palomir::TextField> TextField(const TextFieldOptions& options = {});
    Ref<palomir::Button> Button(const ButtonSpec& spec);
    /// Buttons side by side at the column's foot, right-aligned, in reading order.
    void Buttons(const std::vector<ButtonSpec>& specs);
    /// Buttons at the column's foot in two groups: `leading` at its start, `trailing` at its
    /// end. A button that leads on every step of a flow (a skip) keeps its place whether or
    /// not a trailing one stands beside it.
    void Buttons(const std::vector<ButtonSpec>& leading, const std::vector<ButtonSpec>& trailing);
    /// A labelled on-off switch.
    Ref<palomir::Toggle> Toggle(const std::string& label, bool on,
                                std::function<void(bool)> onChange = {});
    /// A labelled slider.
    Ref<palomir::Slider> Slider(const std::string& label, SliderOptions options,
                                std::function<void(float)> onChange = {});
    /// Tabs as a segmented row; one is chosen.
    std::vector<Ref<palomir::Toggle>> Tabs(const std::vector<std::string>& names, int chosen,
                                           const std::function<void(int)>& onChoose = {});
    void Row(const std::function<void(palomir::Row&)>& build);
    /// A list `height` units tall that scrolls; `rows` fills it. Its object carries a
    /// `ListStatus` for the loading, empty and failed states.
    Ref<ScrollView> List(float height, const std::function<void(Column&)>& rows);
    /// A list row: a soft pill holding a row of pieces.
    void ListRow(const std::function<void(palomir::Row&)>& build);
    /// Empty room, `steps` spacing steps high.
    void Space(float steps = 1.0f);

private:
    Ref<SceneObject> container;
};

} // namespace palomir
