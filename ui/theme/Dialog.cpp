/*
 * Assembles titled windows: modal dialogs that dim what lies behind them, and free-standing panels
 * placed by an anchor. Both go through `BuildWindow` for the shadow, the title band and the padded
 * body, then let the caller fill a `Column` on that body. A dialog is filled before it is shown,
 * and its close button hides it unless `OnDialogClose` puts another action in its place.
 */
#include "ui/theme/Dialog.h"

#include "platform/Ui.h"
#include "ui/theme/Column.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Popup.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

// The shadow spreads this far beyond the panel, and falls this far below it.
constexpr float SHADOW_SPREAD = 12.0f;
constexpr float SHADOW_DROP = 8.0f;
// Room between the close button and the right end of the title band.
constexpr float CLOSE_INSET = Theme::STEP;

/// A shadow, a cream panel with an optional title band, and a body column, inside `window`.
Ref<SceneObject> BuildWindow(Ref<SceneObject> window, const std::string& title,
                             Ref<SceneObject>& band)
{
    // The panel is the only child this layout places, so the window takes its size from the panel.
    auto& stack = window->AddComponent<VerticalLayout>();
    stack.SetForceExpand(Axis::Horizontal, true);
    Ref<SceneObject> shadow = ThemeParts::Element("Shadow", window);
    // Left out of the layout, the shadow follows the window's rectangle and takes no room in the
    // stack. It is created before the panel so that it is drawn behind it.
    shadow->AddComponent<LayoutSize>().SetIgnoreLayout(true);
    ThemeParts::Rect(shadow).Stretch();
    // With a spread of 12 and a drop of 8, the shadow reaches 12 past each side, 12 + 8 = 20 below
    // and 12 - 8 = 4 above.
    ThemeParts::Rect(shadow).SetOffsets({-SHADOW_SPREAD, -SHADOW_SPREAD - SHADOW_DROP},
                                        {SHADOW_SPREAD, SHADOW_SPREAD - SHADOW_DROP});
    ThemeParts::Fill(*shadow, Theme::SoftShadow(), Theme::Shadow()).SetRaycastTarget(false);

    Ref<SceneObject> panel = ThemeParts::Element("Panel", window);
    ThemeParts::Fill(*panel, Theme::Panel(), Theme::Cream());
    auto& layout = panel->AddComponent<VerticalLayout>();
    layout.SetForceExpand(Axis::Horizontal, true);
    // Without a title `band` stays null, which tells `Dialog` that there is nowhere to put a close
    // button.
    if (!title.empty()) {
        band = ThemeParts::Element("Band", panel);
        band->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, Theme::TITLE_BAND_HEIGHT);
        ThemeParts::Fill(*band, Theme::BandTop(), Theme::TitleBand()).SetRaycastTarget(false);
        Ref<SceneObject> text = ThemeParts::Text(band, title, Theme::TEXT_TITLE, Theme::OnColour());
        text->SetName(title);
        ThemeParts::Rect(text).Stretch();
        // Equal insets on both sides keep the title centred in the band although the close button
        // sits only on the right.
        ThemeParts::Rect(text).SetOffsets({Theme::TITLE_BAND_HEIGHT, 0},
                                          {-Theme::TITLE_BAND_HEIGHT, 0});
        auto& label = *text->GetComponent<UiText>();
        label.SetAlignment({0.5f, 0.5f});
        label.SetWrap(false);
        label.SetShadow(Theme::Darker(Theme::TitleBand(), 0.35f), {0.0f, -2.0f});
    }
    Ref<SceneObject> body = ThemeParts::Element("Body", panel);
    Column column(body);
    body->GetComponent<VerticalLayout>()->SetPadding(Padding::All(Theme::PADDING));
    return body;
}

} // namespace

// Creates, fills and shows the dialog in one call. The width is fixed and the height follows the
// content. An untitled dialog gets no close button, so `fill` has to offer another way out.
Ref<Popup> Dialog(Ref<SceneObject> root, const std::string& title,
                  const std::function<void(Column&)>& fill)
{
    Ref<SceneObject> popupObject = ThemeParts::Element(title, root);
    ThemeParts::Rect(popupObject).Stretch();
    popupObject->AddComponent<FadeGroup>();
    ThemeParts::Fill(*popupObject, Sprite{}, Theme::Dimmer()); // dims and blocks behind
    auto& popup = popupObject->AddComponent<Popup>();

    Ref<SceneObject> window = ThemeParts::Element("Window", popupObject);
    ThemeParts::Rect(window).SetSizeDelta({Theme::DIALOG_WIDTH, 0});
    window->AddComponent<ContentFitter>().SetFit(Axis::Vertical, ContentFitter::Fit::Preferred);
    Ref<SceneObject> band;
    Ref<SceneObject> body = BuildWindow(window, title, band);
    if (band) {
        Ref<SceneObject> close = ThemeParts::IconButton(band, Icons::CLOSE, ButtonRole::Danger,
                                                        [ref = Ref<Popup>(popup)] {
                                                            if (Popup* p = ref.Get()) {
                                                                p->Hide();
                                                            }
                                                        });
        // `OnDialogClose` finds the button by this name; change both together.
        close->SetName("Close");
        auto& rect = ThemeParts::Rect(close);
        rect.SetAnchorPoint({1.0f, 0.5f});
        rect.SetAnchoredPosition({-CLOSE_INSET, Theme::BUTTON_LIP * 0.5f});
        rect.SetSizeDelta({Theme::BUTTON_HEIGHT, Theme::BUTTON_HEIGHT});
        close->AddComponent<KeyBinding>().SetKey(Key::Escape);
    }
    Column column(body);
    fill(column);
    popup.SetPanel(window);
    popup.Show();
    return Ref<Popup>(popup);
}

// Clearing first removes the handler that hides the popup, so `onClose` has to hide it itself if
// it should go away. Without a close button the call does nothing and `onClose` is dropped.
void OnDialogClose(Popup& popup, std::function<void()> onClose)
{
    SceneObject* close = popup.Owner().FindChild("Close");
    Button* button = close ? close->GetComponent<Button>() : nullptr;
    if (!button) {
        return;
    }
    button->OnClick().Clear();
    button->OnClick().Subscribe(std::move(onClose));
}

// Places a window without dimmer or close button and returns its body, not the window. A size of 0
// or less on an axis means fitting the content there: {400, 0} is 400 wide and as tall as its
// pieces need.
Ref<SceneObject> Panel(Ref<SceneObject> parent, const std::string& title, glm::vec2 anchor,
                       glm::vec2 offset, glm::vec2 size, const std::function<void(Column&)>& fill)
{
    Ref<SceneObject> window = ThemeParts::Element(title.empty() ? "Panel" : title, parent);
    auto& rect = ThemeParts::Rect(window);
    rect.SetAnchorPoint(anchor);
    rect.SetAnchoredPosition(offset);
    rect.SetSizeDelta(size);
    auto& fit = window->AddComponent<ContentFitter>();
    if (size.x <= 0.0f) {
        fit.SetFit(Axis::Horizontal, ContentFitter::Fit::Preferred);
    }
    if (size.y <= 0.0f) {
        fit.SetFit(Axis::Vertical, ContentFitter::Fit::Preferred);
    }
    Ref<SceneObject> band;
    Ref<SceneObject> body = BuildWindow(window, title, band);
    // At a fixed height the panel must fill the window and the body must fill what the band
    // leaves; otherwise the spare height would not go to the body.
    if (size.y > 0.0f) {
        window->GetComponent<VerticalLayout>()->SetForceExpand(Axis::Vertical, true);
        body->AddComponent<LayoutSize>().SetFlexible(Axis::Vertical, 1.0f);
        window->FindChild("Panel")->AddComponent<LayoutSize>().SetFlexible(Axis::Vertical, 1.0f);
    }
    Column column(body);
    fill(column);
    return body;
}

} // namespace palomir
