/*
 * Builds the refill popup, hidden, with a coin offer and a stack offer inside one dialog. The
 * dialog is laid out first and its widgets are caught in local references; RefillPopup is then
 * added to the dialog's object and given them. The buttons look up the current RefillPopup at the
 * press and call one of its methods, so they can be made before that component exists.
 */
#include "metagame/refill/RefillPopupView.h"

#include "metagame/refill/RefillPopup.h"
#include "platform/Ui.h"
#include "ui/currency/CurrencyItem.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

constexpr float ICON = 12 * Theme::STEP;
constexpr float HEADLINE_ICON = 48.0f;

// Makes a button that calls `method`, a member function without arguments, on the popup found at
// the press; without a popup the press does nothing.
template<class F>
ButtonSpec Call(std::string label, ButtonRole role, F method)
{
    return {std::move(label), role, [method] {
                if (const Ref<RefillPopup> popup = RefillPopup::Instance()) {
                    (popup.Get()->*method)();
                }
            }};
}

} // namespace

Ref<RefillPopup> RefillPopupView::Build(Ref<SceneObject> root)
{
    // These are filled inside the dialog's callback, because the component that will hold them
    // does not exist yet.
    Ref<SceneObject> coinPanel;
    Ref<SceneObject> specialPanel;
    Ref<UiText> countdown;
    Ref<UiText> price;
    Ref<Button> byCoin;
    Ref<UiText> specialPrice;
    Ref<UiText> quantity;
    Ref<UiImage> icon;
    Ref<UiText> currency;
    Ref<Button> buy;
    const Ref<Popup> popup = Dialog(root, "Out of blocks", [&](Column& body) {
        coinPanel = ThemeParts::Element("Refill offer", body.Object());
        Column coins(coinPanel);
        coins.Label("\xF0\x9F\xA7\xB1", {.centred = true, .size = HEADLINE_ICON});
        coins.Label("Fill every block of your inventory again, right now.",
                    {.soft = true, .centred = true});
        countdown = coins.Label("", {.centred = true, .size = Theme::TEXT_SMALL});
        coins.Row([&](Row& row) {
            row.Spring();
            byCoin = row.Button(Call("Refill now", ButtonRole::Cost, &RefillPopup::RefillByCoin));
            row.Button(Call("Watch an ad", ButtonRole::Primary, &RefillPopup::RefillByAds));
            row.Spring();
        });
        price = coins.Label("", {.centred = true});
        // The price text carries line-break and colour tags, which need rich text to take effect.
        price->SetRichText(true);

        specialPanel = ThemeParts::Element("Stack offer", body.Object());
        Column special(specialPanel);
        Ref<SceneObject> picture = ThemeParts::Element("Item", specialPanel);
        picture->AddComponent<LayoutSize>().SetPreferred({ICON, ICON});
        icon = Ref<UiImage>(ThemeParts::Fill(*picture, Sprite{}, glm::vec4(1.0f)));
        // Keeps a picture that is not square from being stretched to the square box.
        icon->SetPreserveAspect(true);
        icon->SetRaycastTarget(false);
        quantity = special.Label("", {.centred = true, .size = Theme::TEXT_TITLE});
        special.Row([&](Row& row) {
            row.Spring();
            currency = row.Icon("");
            specialPrice = row.Label("");
            specialPrice->SetColour(Theme::Ink());
            buy = row.Button(Call("Buy", ButtonRole::Cost, &RefillPopup::RefillSpecial));
            row.Spring();
        });
        // The popup starts on the coin offer; RefillPopup switches between the two panels each
        // time it lays out an offer.
        specialPanel->SetActive(false);
    });
    SceneObject& object = popup->Owner();
    // Closing forgets a caller waiting for a payment.
    if (SceneObject* close = object.FindChild("Close")) {
        Button& button = *close->GetComponent<Button>();
        // The close button's earlier listeners are removed, so that a press goes through
        // RefillPopup::Hide alone.
        button.OnClick().Clear();
        button.OnClick().Subscribe([] {
            if (const Ref<RefillPopup> refill = RefillPopup::Instance()) {
                refill->Hide();
            }
        });
    }
    // Hidden before the component is added, so that OnEnable and its countdown wait for the first
    // opening. The empty-item signal is still heard, because the constructor subscribes to it.
    object.SetActive(false);
    auto& refill = object.AddComponent<RefillPopup>();
    refill.popup = popup;
    refill.panel = coinPanel;
    refill.specialPanel = specialPanel;
    refill.countdownTimer = countdown;
    refill.refillPrice = price;
    refill.refillByCoinBtn = byCoin;
    refill.specialPriceTxt = specialPrice;
    refill.fillQuantityTxt = quantity;
    refill.specialIcon = icon;
    refill.currencyIcon = currency;
    refill.specialBuyBtn = buy;
    return Ref<RefillPopup>(refill);
}

} // namespace palomir
