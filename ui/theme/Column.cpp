/*
 * Creates themed controls as children of one container, whose vertical layout places them in the
 * order of the calls. Each method has `ThemeParts` make the object, adjusts its layout and returns
 * a `Ref` to the component the caller will want. The column itself holds nothing but the
 * container, so it can be a short-lived local while the objects live on in the scene. Rows and
 * lists hand a nested builder to a callback, which runs before the method returns.
 */
#include "ui/theme/Column.h"

#include "platform/Ui.h"
#include "ui/theme/ListStatus.h"
#include "ui/theme/Row.h"
#include "ui/theme/ThemeParts.h"
#include "ui/theme/ThemedButton.h"

namespace palomir {
namespace {

/// A horizontal strip under `parent`, for a label and its control.
Ref<SceneObject> Strip(Ref<SceneObject> parent, const std::string& name)
{
    Ref<SceneObject> o = ThemeParts::Element(name, parent);
    auto& layout = o->AddComponent<HorizontalLayout>();
    layout.SetSpacing(Theme::GAP * 2);
    layout.SetChildAlignment({0.0f, 0.5f});
    return o;
}

// Lets `o` take the width its neighbours in a strip leave over, which pushes what follows it to
// the far end.
void Grow(const Ref<SceneObject>& o)
{
    ThemeParts::Size(*o).SetFlexible(Axis::Horizontal, 1.0f);
}

} // namespace

// A container that already has a vertical layout keeps its own spacing and expansion. Otherwise
// one is added, so code that has just made a column may fetch the layout without a null check, as
// `List` does.
Column::Column(Ref<SceneObject> c) : container(c)
{
    if (!container->GetComponent<VerticalLayout>()) {
        auto& layout = container->AddComponent<VerticalLayout>();
        layout.SetSpacing(Theme::GAP * 2);
        layout.SetForceExpand(Axis::Horizontal, true);
    }
}

Ref<UiText> Column::Label(const std::string& text, LabelOptions options)
{
    Ref<SceneObject> o = ThemeParts::Text(container, text, options.size,
                                          options.soft ? Theme::InkSoft() : Theme::Ink());
    auto& label = *o->GetComponent<UiText>();
    // The alignment is horizontal, then vertical: 0 is the left edge, 0.5 the middle.
    label.SetAlignment({options.centred ? 0.5f : 0.0f, 1.0f});
    return Ref<UiText>(label);
}

Ref<UiText> Column::Heading(const std::string& text)
{
    return Label(text, {.size = Theme::TEXT_TITLE});
}

Ref<palomir::TextField> Column::TextField(const TextFieldOptions& options)
{
    Ref<SceneObject> o = ThemeParts::Field(container, options.placeholder);
    auto& field = *o->GetComponent<palomir::TextField>();
    field.SetMaxLength(options.maxLength);
    // Set without notifying, like the starting values of the sliders and tabs below: building a
    // screen must not look like input from the player.
    field.SetText(options.text, false);
    return Ref<palomir::TextField>(field);
}

Ref<palomir::Button> Column::Button(const ButtonSpec& spec)
{
    return Ref<palomir::Button>(
        ThemeParts::ThickButton(container, spec)->GetComponent<palomir::Button>());
}

void Column::Buttons(const std::vector<ButtonSpec>& specs)
{
    Ref<SceneObject> row = ThemeParts::Element("Buttons", container);
    auto& layout = row->AddComponent<HorizontalLayout>();
    layout.SetSpacing(Theme::GAP * 2);
    layout.SetChildAlignment({1.0f, 0.5f});
    layout.SetPadding({0, 0, Theme::STEP, 0});
    for (const ButtonSpec& spec : specs) {
        ThemeParts::ThickButton(row, spec);
    }
}

// One row holds both groups. The empty element between them absorbs the spare width, so the
// trailing buttons end at the right edge and the leading ones stay at the left even when
// `trailing` is empty.
void Column::Buttons(const std::vector<ButtonSpec>& leading,
                     const std::vector<ButtonSpec>& trailing)
{
    Ref<SceneObject> row = ThemeParts::Element("Buttons", container);
    auto& layout = row->AddComponent<HorizontalLayout>();
    layout.SetSpacing(Theme::GAP * 2);
    layout.SetChildAlignment({0.0f, 0.5f});
    layout.SetPadding({0, 0, Theme::STEP, 0});
    for (const ButtonSpec& spec : leading) {
        ThemeParts::ThickButton(row, spec);
    }
    Grow(ThemeParts::Element("Space", row));
    for (const ButtonSpec& spec : trailing) {
        ThemeParts::ThickButton(row, spec);
    }
}

Ref<palomir::Toggle> Column::Toggle(const std::string& label, bool on,
                                    std::function<void(bool)> onChange)
{
    Ref<SceneObject> strip = Strip(container, label);
    Ref<SceneObject> text = ThemeParts::Text(strip, label, Theme::TEXT_BODY, Theme::Ink());
    Grow(text);
    Ref<SceneObject> control = ThemeParts::Switch(strip, on);
    auto& toggle = *control->GetComponent<palomir::Toggle>();
    // Subscribed after the switch has been built with its state, so `onChange` hears later changes
    // only.
    if (onChange) {
        toggle.OnValueChanged().Subscribe(std::move(onChange));
    }
    return Ref<palomir::Toggle>(toggle);
}

Ref<palomir::Slider> Column::Slider(const std::string& label, SliderOptions options,
                                    std::function<void(float)> onChange)
{
    Ref<SceneObject> strip = Strip(container, label);
    Ref<SceneObject> text = ThemeParts::Text(strip, label, Theme::TEXT_BODY, Theme::Ink());
    // A fixed label width makes the bars of sliders stacked in one column start at the same place;
    // the bar then grows into the rest of the strip.
    text->AddComponent<LayoutSize>().SetPreferred(Axis::Horizontal, Theme::LABEL_WIDTH);
    text->GetComponent<UiText>()->SetWrap(false);
    Ref<SceneObject> control = ThemeParts::SliderBar(strip);
    Grow(control);
    auto& slider = *control->GetComponent<palomir::Slider>();
    // Range and whole-number mode come before the value, so that the value is set on a slider
    // already configured for it. The callback is attached last.
    slider.SetRange(options.min, options.max);
    slider.SetWholeNumbers(options.wholeNumbers);
    slider.SetValue(options.value, false);
    if (onChange) {
        slider.OnValueChanged().Subscribe(std::move(onChange));
    }
    return Ref<palomir::Slider>(slider);
}

// Builds one toggle per name, all in one group, and returns them in the order of `names`, so a
// position in the result is the index given to `onChoose`. A `chosen` that matches no index, such
// as -1, turns none of them on here.
std::vector<Ref<palomir::Toggle>> Column::Tabs(const std::vector<std::string>& names, int chosen,
                                               const std::function<void(int)>& onChoose)
{
    Ref<SceneObject> row = ThemeParts::Element("Tabs", container);
    ThemeParts::Fill(*row, Theme::Pill(), Theme::CreamDark()).SetRaycastTarget(false);
    auto& layout = row->AddComponent<HorizontalLayout>();
    layout.SetPadding(Padding::All(4));
    layout.SetSpacing(4);
    layout.SetForceExpand(Axis::Horizontal, true);
    layout.SetForceExpand(Axis::Vertical, true);
    auto& group = row->AddComponent<ToggleGroup>();
    std::vector<Ref<palomir::Toggle>> toggles;
    for (size_t i = 0; i < names.size(); ++i) {
        Ref<SceneObject> tab = ThemeParts::Element(names[i], row);
        tab->AddComponent<LayoutSize>().SetPreferred({Theme::BUTTON_MIN_WIDTH, Theme::TARGET});
        UiImage& back = ThemeParts::Fill(*tab, Theme::Pill(), Theme::Role(ButtonRole::Secondary));
        auto& toggle = tab->AddComponent<palomir::Toggle>();
        toggle.SetGroup(&group);
        toggle.SetIsOn(static_cast<int>(i) == chosen, false);
        Ref<SceneObject> label = ThemeParts::Text(tab, names[i], Theme::TEXT_BODY, Theme::Ink());
        ThemeParts::Rect(label).Stretch();
        auto& text = *label->GetComponent<UiText>();
        text.SetAlignment({0.5f, 0.5f});
        text.SetWrap(false);
        // Paints a tab for its state. It holds the image and text by `Ref` because the toggle
        // keeps this function for later changes. An unchosen tab has a fully transparent back that
        // remains a raycast target, so its whole area can still be clicked, not just the letters.
        const auto show = [back = Ref<UiImage>(back), text = Ref<UiText>(text)](bool on) {
            if (back && text) {
                back->SetColour(on ? Theme::Role(ButtonRole::Secondary) : glm::vec4(0.0f));
                back->SetRaycastTarget(true);
                text->SetColour(on ? Theme::OnColour() : Theme::InkSoft());
            }
        };
        // The state above was set silently, so the first painting has to be asked for.
        show(toggle.IsOn());
        toggle.OnValueChanged().Subscribe(show);
        // The colours are subscribed first and the caller second. The function is copied into the
        // handler, since the caller's own may be gone by the time of a click. Going from tab 0 to
        // tab 2 changes both toggles, but only the one turned on reports, with 2.
        toggle.OnValueChanged().Subscribe([onChoose, i](bool on) {
            if (on && onChoose) {
                onChoose(static_cast<int>(i));
            }
        });
        toggles.emplace_back(toggle);
    }
    return toggles;
}

void Column::Row(const std::function<void(palomir::Row&)>& build)
{
    Ref<SceneObject> o = ThemeParts::Element("Row", container);
    // The builder lives just for this call: `build` must not keep the reference, only what the
    // row's methods return.
    palomir::Row row(o);
    build(row);
}

// Nests a content column in a clipped well of fixed height. The content grows with its rows while
// the well does not, and the scroll view moves one inside the other. A notice lies over the same
// well, and `ListStatus` is given both.
Ref<ScrollView> Column::List(float height, const std::function<void(Column&)>& rows)
{
    Ref<SceneObject> well = ThemeParts::Element("List", container);
    well->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, height);
    ThemeParts::Fill(*well, Theme::Panel(), Theme::CreamDark());
    well->AddComponent<ClipRect>();
    auto& scroll = well->AddComponent<ScrollView>();
    Ref<SceneObject> content = ThemeParts::Element("Content", well);
    auto& rect = ThemeParts::Rect(content);
    // Anchored along the well's top edge with the pivot at its top left: the width follows the
    // well, and added rows extend the content downwards.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({0, 0});
    content->AddComponent<ContentFitter>().SetFit(Axis::Vertical, ContentFitter::Fit::Preferred);
    Column column(content);
    // The column's constructor has just added this layout; its spacing is replaced by the tighter
    // one for lists.
    auto* layout = content->GetComponent<VerticalLayout>();
    layout->SetPadding(Padding::All(Theme::STEP));
    layout->SetSpacing(Theme::STEP);
    rows(column);
    scroll.SetContent(&rect);

    Ref<SceneObject> notice = ThemeParts::Element("Notice", well);
    ThemeParts::Rect(notice).Stretch(Theme::PADDING);
    auto& stack = notice->AddComponent<VerticalLayout>();
    stack.SetChildAlignment({0.5f, 0.5f});
    stack.SetSpacing(Theme::STEP);
    stack.SetForceExpand(Axis::Horizontal, true);
    // Both texts start empty; `ListStatus` receives them through `Setup` below.
    Ref<SceneObject> icon = ThemeParts::Text(notice, "", Theme::TEXT_HEADLINE, Theme::Ink());
    icon->GetComponent<UiText>()->SetAlignment({0.5f, 1.0f});
    Ref<SceneObject> message = ThemeParts::Text(notice, "", Theme::TEXT_BODY, Theme::InkSoft());
    message->GetComponent<UiText>()->SetAlignment({0.5f, 1.0f});
    well->AddComponent<ListStatus>().Setup(content, notice, *icon->GetComponent<UiText>(),
                                           *message->GetComponent<UiText>());
    return Ref<ScrollView>(scroll);
}

void Column::ListRow(const std::function<void(palomir::Row&)>& build)
{
    Ref<SceneObject> o = ThemeParts::Element("ListRow", container);
    ThemeParts::Fill(*o, Theme::Pill(), Theme::Cream());
    o->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, Theme::ROW_HEIGHT);
    palomir::Row row(o);
    // The layout fetched here comes from constructing the `Row` above, so the order of these two
    // statements matters.
    o->GetComponent<HorizontalLayout>()->SetPadding(
        {Theme::PADDING * 0.75f, Theme::STEP, Theme::STEP * 0.5f, Theme::STEP * 0.5f});
    build(row);
    // Runs after `build`, when the buttons exist, to bring them to the height suited to a list
    // row. Only direct children are visited; a button nested deeper keeps its height.
    for (int i = 0; i < o->ChildCount(); ++i) {
        if (auto* button = o->Child(i).GetComponent<ThemedButton>()) {
            button->SetHeight(Theme::TARGET);
        }
    }
}

void Column::Space(float steps)
{
    // The layout's own spacing still applies on either side, so the visible gap is larger than
    // `steps` alone.
    Ref<SceneObject> o = ThemeParts::Element("Space", container);
    o->AddComponent<LayoutSize>().SetPreferred({0.0f, Theme::STEP * steps});
}

} // namespace palomir
