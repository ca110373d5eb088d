#include "community/permission/PermissionView.h"

#include "community/permission/PermissionPopup.h"
#include "community/permission/PermissionViewBtn.h"
#include "community/permission/WorldGuestStateHider.h"
#include "platform/Ui.h"
#include "ui/theme/ButtonSpec.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

#include <memory>

namespace palomir {
namespace {

constexpr float MARGIN = 3 * Theme::STEP;
constexpr float ROLE_ICON_SIZE = 48.0f;
constexpr float WINDOW_WIDTH = 60 * Theme::STEP;

UiText* TextAt(SceneObject& button, int index)
{
    SceneObject* face = button.FindChild("Face");
    return face && face->ChildCount() > index ? face->Child(index).GetComponent<UiText>() : nullptr;
}

using PopupHolder = std::shared_ptr<Ref<PermissionPopup>>;
using ButtonHolder = std::shared_ptr<Ref<PermissionViewBtn>>;

/// The hidden strip in the HUD's top left corner: a column, so that the key button never
/// reaches the menu strip on a narrow window.
Ref<SceneObject> BuildStrip(Ref<SceneObject> hud)
{
    Ref<SceneObject> strip = ThemeParts::Element("Role", hud);
    // Built hidden: the role button reads the world when enabled, once its fields are set.
    strip->SetActive(false);
    auto& rect = *strip->GetComponent<UiRect>();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({MARGIN, -MARGIN});
    auto& layout = strip->AddComponent<VerticalLayout>();
    layout.SetSpacing(Theme::GAP);
    layout.SetChildAlignment({0.0f, 1.0f});
    auto& fit = strip->AddComponent<ContentFitter>();
    fit.SetFit(Axis::Horizontal, ContentFitter::Fit::Preferred);
    fit.SetFit(Axis::Vertical, ContentFitter::Fit::Preferred);
    return strip;
}

Ref<Button> StripButton(Ref<SceneObject> strip, const ButtonSpec& spec)
{
    return Ref<Button>(ThemeParts::ThickButton(strip, spec)->GetComponent<Button>());
}

/// What the role popup's behaviour shows into, gathered while it is laid out.
struct PopupParts {
    Ref<UiText> text, picture;
    Ref<SceneObject> okRow, keyRow;
};

/// The role's picture beside the first line of its long text, which wraps rather than
/// squeezing the picture.
void AddRoleLine(Column& body, PopupParts& parts)
{
    body.Row([&](Row& line) {
        line.Object()->GetComponent<HorizontalLayout>()->SetChildAlignment({0.0f, 1.0f});
        parts.picture = line.Icon(Icons::VIEW);
        parts.picture->SetSize(ROLE_ICON_SIZE);
        parts.picture->SetAlignment({0.5f, 1.0f});
        auto& pictureSize = parts.picture->Owner().AddComponent<LayoutSize>();
        pictureSize.SetMin({ROLE_ICON_SIZE, ROLE_ICON_SIZE});
        pictureSize.SetFlexible(Axis::Horizontal, 0.0f);
        Ref<SceneObject> words = ThemeParts::Element("Words", line.Object());
        auto& wordsSize = words->AddComponent<LayoutSize>();
        wordsSize.SetMin(Axis::Horizontal, 0.0f);
        wordsSize.SetPreferred(Axis::Horizontal, 0.0f);
        wordsSize.SetFlexible(Axis::Horizontal, 1.0f);
        Column text(words);
        parts.text = text.Label("");
        parts.text->SetRichText(true);
    });
}

// The analyzer loses the button handlers inside std::function and reports them as leaked.
// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
/// The popup's two endings, of which the behaviour shows one: an answer, or the key entry.
void AddAnswers(Column& body, const PopupHolder& popupRef, PopupParts& parts)
{
    parts.okRow = ThemeParts::Element("Role answer", body.Object());
    Column ok(parts.okRow);
    ok.Buttons({Primary("Got it", detail::BindLater(popupRef, &PermissionPopup::Close))});
    parts.keyRow = ThemeParts::Element("Key entry", body.Object());
    Column keys(parts.keyRow);
    keys.Buttons({{"Enter key", ButtonRole::Primary,
                   detail::BindLater(popupRef, &PermissionPopup::ShowInput), Icons::KEY}});
}

// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

/// The hidden popup that tells a visitor their role.
Ref<Popup> BuildRolePopup(Ref<SceneObject> popups, const PopupHolder& popupRef, PopupParts& parts)
{
    const Ref<Popup> popup = Dialog(popups, "Your role", [&](Column& body) {
        AddRoleLine(body, parts);
        AddAnswers(body, popupRef, parts);
    });
    Ref<SceneObject> popupObject(popup->Owner());
    popupObject->FindChild("Window")->GetComponent<UiRect>()->SetSizeDelta({WINDOW_WIDTH, 0});
    popupObject->SetActive(false);
    return popup;
}

/// Hands the laid-out parts to the popup's behaviour.
void Wire(PermissionPopup& panel, const Ref<Popup>& popup, const PopupParts& parts,
          PermissionViewBtn& roleButton)
{
    panel.popup = popup;
    panel.permissionText = parts.text;
    panel.permissionImg = parts.picture;
    panel.okBtn = parts.okRow;
    panel.codeBtnGr = parts.keyRow;
    panel.permissionViewBtn = Ref<PermissionViewBtn>(roleButton);
}

} // namespace

Ref<PermissionViewBtn> PermissionView::Build(Ref<SceneObject> hud, Ref<SceneObject> popups)
{
    auto popupRef = std::make_shared<Ref<PermissionPopup>>();
    auto buttonRef = std::make_shared<Ref<PermissionViewBtn>>();

    Ref<SceneObject> strip = BuildStrip(hud);
    const Ref<Button> role =
        StripButton(strip, {"Visitor", ButtonRole::Secondary,
                            detail::BindLater(popupRef, &PermissionPopup::Open), Icons::VIEW});
    const Ref<Button> key = StripButton(
        strip, {"Enter key", ButtonRole::Primary,
                detail::BindLater(buttonRef, &PermissionViewBtn::ShowInput), Icons::KEY});

    PopupParts parts;
    const Ref<Popup> popup = BuildRolePopup(popups, popupRef, parts);

    auto& roleButton = strip->AddComponent<PermissionViewBtn>();
    *buttonRef = Ref<PermissionViewBtn>(roleButton);
    roleButton.permissionText = Ref<UiText>(TextAt(role->Owner(), 1));
    roleButton.permissionImg = Ref<UiText>(TextAt(role->Owner(), 0));
    roleButton.keyButton = Ref<SceneObject>(key->Owner());

    auto& panel = popup->Owner().AddComponent<PermissionPopup>();
    *popupRef = Ref<PermissionPopup>(panel);
    Wire(panel, popup, parts, roleButton);

    strip->SetActive(true);

    // The owner sees no role: the strip is for visitors whom the world lets look around.
    auto& hider = hud->AddComponent<WorldGuestStateHider>();
    hider.objectsToHide = {{Ref<SceneObject>(role->Owner()), false}};
    return Ref<PermissionViewBtn>(roleButton);
}

} // namespace palomir
