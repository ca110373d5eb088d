/*
 * Builds the themed widgets out of scene objects. Element makes a bare object with a UiRect, Fill
 * and Text give it a picture or a label, and the larger builders nest these and then hand the
 * pieces to the component that runs them. Some later steps find children by name, such as "Face"
 * and "Text", so those names are part of how the builders work together. Decorative parts are kept
 * from taking the pointer, which leaves it to the object that carries the behaviour.
 */
#include "ui/theme/ThemeParts.h"

#include "platform/Ui.h"
#include "ui/theme/ThemedButton.h"
#include "ui/theme/ThemedSwitch.h"

namespace palomir {
namespace {

constexpr float SWITCH_WIDTH = 10 * Theme::STEP;
constexpr float SWITCH_HEIGHT = 5 * Theme::STEP;
constexpr float KNOB = 4 * Theme::STEP;
constexpr float TRACK_HEIGHT = 2 * Theme::STEP;
constexpr float HANDLE = 4 * Theme::STEP;
constexpr float FIELD_BORDER = 3.0f;
constexpr float CHIP_HEIGHT = 6 * Theme::STEP;
// Icons sit a little larger than the text beside them.
constexpr float ICON_SCALE = 1.25f;

} // namespace

Ref<SceneObject> ThemeParts::Element(const std::string& name, Ref<SceneObject> parent)
{
    // Rect() dereferences the UiRect added here without a check, so elements should be made
    // through this method.
    return SceneObject::Create(name, parent, [](SceneObject& o) { o.AddComponent<UiRect>(); });
}

UiImage& ThemeParts::Fill(SceneObject& object, const Sprite& sprite, glm::vec4 colour)
{
    auto& image = object.AddComponent<UiImage>();
    image.SetSprite(sprite);
    // Slicing keeps rounded corners undistorted at any size; a sprite without slices is drawn
    // whole.
    image.SetMode(sprite.IsSliced() ? UiImage::Mode::Sliced : UiImage::Mode::Simple);
    image.SetColour(colour);
    return image;
}

Ref<SceneObject> ThemeParts::Text(Ref<SceneObject> parent, const std::string& text, float size,
                                  glm::vec4 colour)
{
    Ref<SceneObject> o = Element("Text", parent);
    auto& label = o->AddComponent<UiText>();
    label.SetText(text);
    label.SetSize(size);
    label.SetColour(colour);
    // Text would otherwise catch the pointer in front of the button or field it lies on.
    label.SetRaycastTarget(false);
    return o;
}

Ref<SceneObject> ThemeParts::ThickButton(Ref<SceneObject> parent, const ButtonSpec& spec)
{
    Ref<SceneObject> o = Element(spec.label, parent);
    const glm::vec4 colour = Theme::Role(spec.role);
    // The outer object is the lip, in a darker shade, and it also carries the Button. The face is
    // a child drawn over it, so it can move without moving the area that takes the press.
    UiImage& lip = Fill(*o, Theme::Pill(), Theme::Darker(colour));
    auto& button = o->AddComponent<Button>();
    // Calling an empty std::function throws, so one is not subscribed.
    if (spec.onClick) {
        button.OnClick().Subscribe(spec.onClick);
    }
    Ref<SceneObject> face = Element("Face", o);
    UiImage& faceImage = Fill(*face, Theme::Pill(), colour);
    faceImage.SetRaycastTarget(false);
    auto& row = face->AddComponent<HorizontalLayout>();
    row.SetChildAlignment({0.5f, 0.5f});
    row.SetSpacing(Theme::GAP);
    row.SetPadding({Theme::PADDING, Theme::PADDING, 0, 0});
    if (!spec.icon.empty()) {
        Ref<SceneObject> icon =
            Text(face, spec.icon, Theme::TEXT_BUTTON * ICON_SCALE, Theme::OnColour());
        icon->GetComponent<UiText>()->SetWrap(false);
    }
    Ref<SceneObject> label = Text(face, spec.label, Theme::TEXT_BUTTON, Theme::OnColour());
    auto& text = *label->GetComponent<UiText>();
    text.SetAlignment({0.5f, 0.5f});
    text.SetWrap(false);
    text.SetShadow(Theme::Darker(colour, 0.4f), {0.0f, -2.0f});
    auto& look = o->AddComponent<ThemedButton>();
    // Comes last because it needs the button, both images and the label to exist.
    look.Setup(button, lip, faceImage, &text, colour);
    return o;
}

Ref<SceneObject> ThemeParts::IconButton(Ref<SceneObject> parent, const std::string& icon,
                                        ButtonRole role, std::function<void()> onClick)
{
    ButtonSpec spec{"", role, std::move(onClick), ""};
    Ref<SceneObject> o = ThickButton(parent, spec);
    // Renames the object after its icon, so two buttons with the same icon under one parent share
    // a name.
    o->SetName(icon);
    auto& look = *o->GetComponent<ThemedButton>();
    look.SetWidth(Theme::BUTTON_HEIGHT);
    // These lookups depend on the names ThickButton and Text give their objects; rename them there
    // and the pointers used below would be null.
    SceneObject* face = o->FindChild("Face");
    SceneObject* label = face->FindChild("Text");
    auto& text = *label->GetComponent<UiText>();
    text.SetText(icon);
    text.SetSize(Theme::TEXT_BUTTON * ICON_SCALE);
    // The width set above is 56, and the usual padding of 24 on both sides would leave 8 for an
    // icon of 22 × 1.25 = 27.5.
    face->GetComponent<HorizontalLayout>()->SetPadding({});
    return o;
}

Ref<SceneObject> ThemeParts::Switch(Ref<SceneObject> parent, bool on)
{
    Ref<SceneObject> o = Element("Switch", parent);
    // The track is 80 by 40 and the knob 32 across, so 8 units of height are left over around the
    // knob.
    o->AddComponent<LayoutSize>().SetPreferred({SWITCH_WIDTH, SWITCH_HEIGHT});
    UiImage& track = Fill(*o, Theme::Pill(), Theme::CreamDark());
    auto& toggle = o->AddComponent<Toggle>();
    toggle.SetIsOn(on, false);
    Ref<SceneObject> knob = Element("Knob", o);
    Rect(knob).SetSizeDelta({KNOB, KNOB});
    Fill(*knob, Theme::Circle(), Theme::OnColour()).SetRaycastTarget(false);
    o->AddComponent<ThemedSwitch>().Setup(toggle, track, Rect(knob));
    return o;
}

Ref<SceneObject> ThemeParts::SliderBar(Ref<SceneObject> parent)
{
    Ref<SceneObject> o = Element("Slider", parent);
    // Prefers 240 by 48 units, a full touch target, although the track drawn in it is 16 high.
    o->AddComponent<LayoutSize>().SetPreferred({30 * Theme::STEP, Theme::TARGET});
    // The whole height takes the pointer; the track is drawn thin in the middle.
    Fill(*o, Sprite{}, glm::vec4(0.0f));
    auto& slider = o->AddComponent<Slider>();
    Ref<SceneObject> track = Element("Track", o);
    // Anchored to both sides at mid-height, so the track's width follows the slider and its size
    // delta sets just the height.
    Rect(track).SetAnchors({0, 0.5f}, {1, 0.5f});
    Rect(track).SetSizeDelta({0, TRACK_HEIGHT});
    Fill(*track, Theme::Pill(), Theme::Darker(Theme::CreamDark(), 0.12f)).SetRaycastTarget(false);
    Ref<SceneObject> fill = Element("Fill", track);
    Fill(*fill, Theme::Pill(), Theme::Role(ButtonRole::Secondary)).SetRaycastTarget(false);
    Ref<SceneObject> handle = Element("Handle", o);
    Rect(handle).SetSizeDelta({HANDLE, HANDLE});
    Fill(*handle, Theme::Circle(), Theme::Darker(Theme::Role(ButtonRole::Secondary)))
        .SetRaycastTarget(false);
    Ref<SceneObject> knob = Element("Knob", handle);
    // Inset by 4 in a handle of 32, the white knob is 24 across and the darker handle shows around
    // it as a ring.
    Rect(knob).Stretch(4);
    Fill(*knob, Theme::Circle(), Theme::OnColour()).SetRaycastTarget(false);
    slider.SetFill(&Rect(fill));
    slider.SetHandle(&Rect(handle));
    return o;
}

Ref<SceneObject> ThemeParts::Field(Ref<SceneObject> parent, const std::string& placeholder)
{
    Ref<SceneObject> o = Element("Field", parent);
    o->AddComponent<LayoutSize>().SetPreferred({30 * Theme::STEP, Theme::FIELD_HEIGHT});
    Fill(*o, Theme::Pill(), Theme::Darker(Theme::CreamDark(), 0.15f));
    auto& field = o->AddComponent<TextField>();
    Ref<SceneObject> inner = Element("Inner", o);
    // The inset of 3 lets the darker outer pill show as an outline.
    Rect(inner).Stretch(FIELD_BORDER);
    Fill(*inner, Theme::Pill(), Theme::OnColour()).SetRaycastTarget(false);
    // Cuts off text that runs past the field, since the lines do not wrap.
    inner->AddComponent<ClipRect>();
    // Builds the placeholder and the typed text alike, so both start at the same place: 24 × 0.75
    // = 18 units in from the side.
    const auto line = [&](const std::string& text, glm::vec4 colour) {
        Ref<SceneObject> t = Text(inner, text, Theme::TEXT_BODY, colour);
        Rect(t).Stretch();
        Rect(t).SetOffsets({Theme::PADDING * 0.75f, 0}, {-Theme::PADDING * 0.75f, 0});
        auto& label = *t->GetComponent<UiText>();
        label.SetAlignment({0, 0.5f});
        label.SetWrap(false);
        return t;
    };
    Ref<SceneObject> hint = line(placeholder, Theme::InkSoft());
    Ref<SceneObject> typed = line("", Theme::Ink());
    typed->SetName("Typed");
    typed->AddComponent<TextFieldCaret>().SetField(&field);
    typed->GetComponent<TextFieldCaret>()->SetColour(Theme::Ink());
    // The field gets its two views once both exist; until then it has nothing to write into.
    field.SetTextView(typed->GetComponent<UiText>());
    field.SetPlaceholder(hint->GetComponent<UiText>());
    return o;
}

Ref<SceneObject> ThemeParts::Chip(Ref<SceneObject> parent, const std::string& icon,
                                  const std::string& value)
{
    Ref<SceneObject> o = Element("Chip", parent);
    Fill(*o, Theme::Pill(), Theme::Cream());
    auto& row = o->AddComponent<HorizontalLayout>();
    row.SetPadding({Theme::STEP, Theme::PADDING, 0, 0});
    row.SetSpacing(Theme::STEP);
    row.SetChildAlignment({0, 0.5f});
    // Fixes just the height, at 48; the width comes from the fitter, which follows the icon and
    // the number.
    o->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, CHIP_HEIGHT);
    auto& fit = o->AddComponent<ContentFitter>();
    fit.SetFit(Axis::Horizontal, ContentFitter::Fit::Preferred);
    Text(o, icon, Theme::TEXT_BODY * ICON_SCALE, Theme::Ink())
        ->GetComponent<UiText>()
        ->SetWrap(false);
    Ref<SceneObject> number = Text(o, value, Theme::TEXT_BODY, Theme::Ink());
    // Row::Chip finds the number by this name. It is set once here, so it stays the first value
    // even when the text changes.
    number->SetName(value);
    number->GetComponent<UiText>()->SetWrap(false);
    return o;
}

Ref<SceneObject> ThemeParts::WorldText(Ref<SceneObject> parent, const std::string& text, float size)
{
    Ref<SceneObject> o = Text(parent, text, size, Theme::WorldText());
    auto& label = *o->GetComponent<UiText>();
    label.SetOutline(Theme::WorldOutline(), Theme::WORLD_TEXT_OUTLINE);
    label.SetAlignment({0.5f, 0.5f});
    label.SetWrap(false);
    return o;
}

// Out of line on purpose: a lookup is a loop over the components, and a builder that inlined
// several in a row gave the static analyzer more paths than it could finish.
UiRect& ThemeParts::Rect(const Ref<SceneObject>& element)
{
    // The element must have a UiRect: a missing one would make this a null dereference.
    return *element->GetComponent<UiRect>();
}

UiText& ThemeParts::Label(const Ref<SceneObject>& element)
{
    return *element->GetComponent<UiText>();
}

Ref<SceneObject> ThemeParts::Strip(const std::string& name, Ref<SceneObject> parent, bool vertical)
{
    Ref<SceneObject> o = Element(name, parent);
    // Both layouts derive from LinearLayout, so the settings below are written once for either
    // direction.
    LinearLayout* layout = nullptr;
    if (vertical) {
        layout = &o->AddComponent<VerticalLayout>();
    } else {
        layout = &o->AddComponent<HorizontalLayout>();
    }
    layout->SetSpacing(Theme::GAP);
    layout->SetChildAlignment({0.5f, 0.5f});
    return o;
}

Ref<SceneObject> ThemeParts::ScrollWell(Ref<SceneObject> parent, const std::string& name)
{
    Ref<SceneObject> well = Element(name, parent);
    well->AddComponent<LayoutSize>();
    Fill(*well, Theme::Panel(), Theme::CreamDark());
    well->AddComponent<ClipRect>();
    auto& scroll = well->AddComponent<ScrollView>();
    scroll.SetScrolls(Axis::Horizontal, false);
    Ref<SceneObject> content = Element("Content", well);
    auto& rect = Rect(content);
    rect.SetAnchors({0, 1}, {1, 1});
    // With the pivot at the top left and the anchors along the top edge, content grows downwards
    // as rows are added.
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({0, 0});
    content->AddComponent<ContentFitter>().SetFit(Axis::Vertical, ContentFitter::Fit::Preferred);
    scroll.SetContent(&rect);
    // Returns the content, not the well, because rows belong inside it; the well is its parent.
    return content;
}

LayoutSize& ThemeParts::Size(SceneObject& object)
{
    LayoutSize* size = object.GetComponent<LayoutSize>();
    // Reuses a LayoutSize already there, such as the one ScrollWell adds, so that an object does
    // not end up with two.
    return size ? *size : object.AddComponent<LayoutSize>();
}

void ThemeParts::SetText(const Ref<UiText>& text, std::string value)
{
    // Does nothing when the reference is empty, so callers need no check of their own.
    if (UiText* t = text.Get()) {
        t->SetText(std::move(value));
    }
}

} // namespace palomir
