/*
 * Adds themed pieces to a container in call order, leaving their looks to ThemeParts and their
 * placing to a HorizontalLayout. The text and button calls return the component itself, so a
 * caller can change it later.
 */
#include "ui/theme/Row.h"

#include "platform/Ui.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

// Icons sit a little larger than the text beside them.
constexpr float ICON_SCALE = 1.25f;

} // namespace

Row::Row(Ref<SceneObject> c) : container(c)
{
    // A container that already has this layout keeps its own spacing and alignment. The container
    // must not be null.
    if (!container->GetComponent<HorizontalLayout>()) {
        auto& layout = container->AddComponent<HorizontalLayout>();
        layout.SetSpacing(Theme::GAP);
        layout.SetChildAlignment({0.0f, 0.5f});
        layout.SetForceExpand(Axis::Vertical, false);
    }
}

Ref<UiText> Row::Label(const std::string& text)
{
    Ref<SceneObject> o = ThemeParts::Text(container, text, Theme::TEXT_BODY, Theme::Ink());
    o->GetComponent<UiText>()->SetAlignment({0.0f, 0.5f});
    o->GetComponent<UiText>()->SetWrap(false);
    return Ref<UiText>(o->GetComponent<UiText>());
}

Ref<UiText> Row::Icon(const std::string& icon)
{
    // Body text of 20 gives an icon of 20 × 1.25 = 25.
    Ref<SceneObject> o =
        ThemeParts::Text(container, icon, Theme::TEXT_BODY * ICON_SCALE, Theme::Ink());
    o->GetComponent<UiText>()->SetWrap(false);
    return Ref<UiText>(o->GetComponent<UiText>());
}

// The member named Button hides the class inside Row, hence the qualified palomir::Button.
Ref<palomir::Button> Row::Button(const ButtonSpec& spec)
{
    return Ref<palomir::Button>(
        ThemeParts::ThickButton(container, spec)->GetComponent<palomir::Button>());
}

Ref<palomir::Button> Row::IconButton(const std::string& icon, ButtonRole role,
                                     std::function<void()> onClick)
{
    return Ref<palomir::Button>(ThemeParts::IconButton(container, icon, role, std::move(onClick))
                                    ->GetComponent<palomir::Button>());
}

Ref<UiText> Row::Chip(const std::string& icon, const std::string& value)
{
    Ref<SceneObject> chip = ThemeParts::Chip(container, icon, value);
    // ThemeParts::Chip names the number's object after its first value, and this lookup relies on
    // that.
    return Ref<UiText>(chip->FindChild(value)->GetComponent<UiText>());
}

void Row::Spring()
{
    Ref<SceneObject> o = ThemeParts::Element("Spring", container);
    auto& size = o->AddComponent<LayoutSize>();
    size.SetFlexible(Axis::Horizontal, 1.0f);
    // No preferred size, so the spring claims nothing when the row has no room to spare.
    size.SetPreferred({0.0f, 0.0f});
}

} // namespace palomir
