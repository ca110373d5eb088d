#include "community/permission/PermissionView.h"

#include "community/permission/PermissionPopup.h"
#include "community/permission/PermissionViewBtn.h"
#include "community/permission/WorldGuestStateHider.h"
#include "platform/Ui.h"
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

} // namespace

Ref<PermissionViewBtn> PermissionView::Build(Ref<SceneObject> hud, Ref<SceneObject> popups)
{
    auto popupRef = std::make_shared<Ref<PermissionPopup>>();
    auto buttonRef = std::make_shared<Ref<PermissionViewBtn>>();

    Ref<SceneObject> strip = ThemeParts::Element("Role", hud);
    // Built hidden: the role button reads the world when enabled, once its fields are set.
    strip->SetActive(false);
    auto& rect = *strip->GetComponent<UiRect>();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({MARGIN, -MARGIN});
    // A column, so that the key button never reaches the menu strip on a narrow window.
    auto& layout = strip->AddComponent<VerticalLayout>();
    layout.SetSpacing(Theme::GAP);
    layout.SetChildAlignment({0.0f, 1.0f});
    auto& fit = strip->AddComponent<ContentFitter>();
    fit.SetFit(Axis::Horizontal, ContentFitter::Fit::Preferred);
    fit.SetFit(Axis::Vertical, ContentFitter::Fit::Preferred);
    const auto button = [&strip](const ButtonSpec& spec) {
        return Ref<Button>(ThemeParts::ThickButton(strip, spec)->GetComponent<Button>());
    };
    const Ref<Button> role = button({"Visitor", ButtonRole::Secondary,
                                     [popupRef] {
                                         if (PermissionPopup* p = popupRef->Get()) {
                                             p->Open();
                                         }
                                     },
                                     Icons::VIEW});
    const Ref<Button> key = button({"Enter key", ButtonRole::Primary,
                                    [buttonRef] {
                                        if (PermissionViewBtn* b = buttonRef->Get()) {
                                            b->ShowInput();
                                        }
                                    },
                                    Icons::KEY});

    Ref<UiText> popupText, popupPicture;
    Ref<SceneObject> okRow, keyRow;
    const Ref<Popup> popup = Dialog(popups, "Your role", [&](Column& body) {
        body.Row([&](Row& line) {
            // The picture stands beside the first line, and the long text beside it wraps
            // rather than squeezing it.
            line.Object()->GetComponent<HorizontalLayout>()->SetChildAlignment({0.0f, 1.0f});
            popupPicture = line.Icon(Icons::VIEW);
            popupPicture->SetSize(ROLE_ICON_SIZE);
            popupPicture->SetAlignment({0.5f, 1.0f});
            auto& pictureSize = popupPicture->Owner().AddComponent<LayoutSize>();
            pictureSize.SetMin({ROLE_ICON_SIZE, ROLE_ICON_SIZE});
            pictureSize.SetFlexible(Axis::Horizontal, 0.0f);
            Ref<SceneObject> words = ThemeParts::Element("Words", line.Object());
            auto& wordsSize = words->AddComponent<LayoutSize>();
            wordsSize.SetMin(Axis::Horizontal, 0.0f);
            wordsSize.SetPreferred(Axis::Horizontal, 0.0f);
            wordsSize.SetFlexible(Axis::Horizontal, 1.0f);
            Column text(words);
            popupText = text.Label("");
            popupText->SetRichText(true);
        });
        okRow = ThemeParts::Element("Role answer", body.Object());
        Column ok(okRow);
        ok.Buttons({Primary("Got it", [popupRef] {
            if (PermissionPopup* p = popupRef->Get()) {
                p->Close();
            }
        })});
        keyRow = ThemeParts::Element("Key entry", body.Object());
        Column keys(keyRow);
        keys.Buttons({{"Enter key", ButtonRole::Primary,
                       [popupRef] {
                           if (PermissionPopup* p = popupRef->Get()) {
                               p->ShowInput();
                           }
                       },
                       Icons::KEY}});
    });
    Ref<SceneObject> popupObject(popup->Owner());
    popupObject->FindChild("Window")->GetComponent<UiRect>()->SetSizeDelta({WINDOW_WIDTH, 0});
    popupObject->SetActive(false);

    auto& roleButton = strip->AddComponent<PermissionViewBtn>();
    *buttonRef = Ref<PermissionViewBtn>(roleButton);
    roleButton.permissionText = Ref<UiText>(TextAt(role->Owner(), 1));
    roleButton.permissionImg = Ref<UiText>(TextAt(role->Owner(), 0));
    roleButton.keyButton = Ref<SceneObject>(key->Owner());

    auto& panel = popupObject->AddComponent<PermissionPopup>();
    *popupRef = Ref<PermissionPopup>(panel);
    panel.popup = popup;
    panel.permissionText = popupText;
    panel.permissionImg = popupPicture;
    panel.okBtn = okRow;
    panel.codeBtnGr = keyRow;
    panel.permissionViewBtn = Ref<PermissionViewBtn>(roleButton);

    strip->SetActive(true);

    // The owner sees no role: the strip is for visitors whom the world lets look around.
    auto& hider = hud->AddComponent<WorldGuestStateHider>();
    hider.objectsToHide = {{Ref<SceneObject>(role->Owner()), false}};
    return Ref<PermissionViewBtn>(roleButton);
}

} // namespace palomir
