/*
 * Lays out one shop row for a costume part and passes its clicks on to the shop. Init stores the
 * part and the shop, and ReInit can then be called again whenever ownership, worn parts or the
 * wallet change. ReInit draws the look first, then the price, then the ownership, and this last
 * step hides price and buttons that do not apply. Controls are held by references that may be
 * empty, and each is tested before use, so a row can do without some of them.
 */
#include "metagame/costume/CostumeItem.h"

#include "foundation/root/GlobalData.h"
#include "metagame/costume/CostumePartData.h"
#include "metagame/costume/CostumePartDefine.h"
#include "metagame/costume/CostumePartIcons.h"
#include "metagame/costume/CostumeShopController.h"
#include "metagame/products/ProductInfo.h"
#include "online/player/CurrencyData.h"
#include "online/sync/CostumeData.h"
#include "platform/Ui.h"
#include "ui/currency/CurrencyItem.h"
#include "ui/theme/Theme.h"

#include <algorithm>

namespace palomir {
namespace {

constexpr const char* GIFT_ITEM = "Gift item";
const glm::vec4 WHITE{1.0f};

// An empty reference is passed over, so callers need not test whether the row has the control.
void Show(const Ref<SceneObject>& object, bool on)
{
    if (SceneObject* o = object.Get()) {
        o->SetActive(on);
    }
}

template<class T>
void Show(const Ref<T>& component, bool on)
{
    if (T* c = component.Get()) {
        c->Owner().SetActive(on);
    }
}

/// The colour that says what a body part is: that of its first box.
glm::vec4 SwatchOf(const CostumePartData& part)
{
    const auto* body = dynamic_cast<const CostumeBodyPartData*>(&part);
    if (!body) {
        return WHITE;
    }
    // Pieces and model parts without boxes are skipped. White is the answer for a face, or for a
    // body part that has no box at all.
    for (const CostumeBodyPartData::Piece& piece : body->attachmentList) {
        for (const ModelPart& model : piece.model.parts) {
            if (!model.boxes.empty()) {
                return model.boxes.front().color;
            }
        }
    }
    return WHITE;
}

} // namespace

void CostumeItem::Init(const CostumePartData& part, CostumeShopController& shop)
{
    SetSelectState(false);
    // Only the address is kept, so the part must outlive the row. It is set before ReInit, which
    // does nothing without it.
    data = &part;
    controller = Ref<CostumeShopController>(shop);
    // Named after the part, so that tools and tests can find each control.
    Owner().SetName(part.displayName);
    if (Button* buy = buyBtn.Get()) {
        buy->Owner().SetName("Buy " + part.displayName);
    }
    if (Button* equip = equipBtn.Get()) {
        equip->Owner().SetName("Wear " + part.displayName);
    }
    ReInit();
}

void CostumeItem::ReInit()
{
    if (!data) {
        return;
    }
    const CostumePartData& part = *data;
    const GlobalData* root = GlobalData::Instance().Get();
    const ProductInfo* product =
        root ? root->GetProduct(CostumePartDefine::FEATURE_ID, part.id) : nullptr;
    // A product record decides ownership when there is one. Without it only a price of exactly 0
    // counts as owned, so a gift part with a negative price does not.
    const bool owned = product ? product->IsPurchased() : part.costAmount == 0;
    ShowLook(part);
    ShowPrice(part, product);
    ShowOwnership(part, owned);
}

void CostumeItem::ShowLook(const CostumePartData& part)
{
    if (UiImage* icon = iconImg.Get()) {
        // A face shows its own texture. A body part asks for a rendered icon, and the swatch is
        // used when no icon comes back. A face without a texture gets no icon either and ends as a
        // white tile.
        if (const auto* face = dynamic_cast<const CostumeFaceData*>(&part); face && face->face) {
            icon->SetSprite(Sprite::Whole(face->face));
            // Set back to white because an earlier layout may have left the swatch colour on the
            // image, which would tint the picture.
            icon->SetColour(WHITE);
        } else if (auto picture = CostumePartIcons::Of(part)) {
            icon->SetSprite(Sprite::Whole(std::move(picture)));
            icon->SetColour(WHITE);
        } else {
            // Without a preview stage the part's own colour stands for its picture.
            icon->SetSprite(Sprite{});
            icon->SetColour(SwatchOf(part));
        }
    }
    if (UiText* name = nameTxt.Get()) {
        name->SetText(part.displayName);
    }
    if (UiImage* background = bgImg.Get()) {
        const glm::u8vec4 c = part.BgColor();
        // Alpha 0 means the part names no background, as body parts do, and the theme's colour is
        // used. Otherwise bytes become fractions: 255, 203, 169 gives about 1.0, 0.80, 0.66.
        background->SetColour(c.w == 0 ? Theme::CreamDark() : glm::vec4(c) / 255.0f);
    }
}

void CostumeItem::ShowPrice(const CostumePartData& part, const ProductInfo* product)
{
    UiText* cost = costTxt.Get();
    Button* buy = buyBtn.Get();
    if (cost) {
        cost->SetText(std::to_string(CostumeShopController::ShopPrice(part)));
    }
    // Parts paid by adverts replace the price text with progress, such as "2/5" after two of five,
    // and return early: the wallet is not compared and Buy stays enabled. Without a product record
    // the count starts at 0.
    if (CostumeShopController::IsAdPaid(part)) {
        if (UiText* currency = currencyImg.Get()) {
            currency->SetText(adIcon ? adIcon : CurrencyItem::Of(Currency::Ads).currencyIcon);
        }
        if (cost) {
            const int watched = product ? product->AdPurchasedCount() : 0;
            cost->SetText(std::to_string(watched) + "/" + std::to_string(part.costAmount));
            cost->SetColour(Theme::Ink());
        }
        if (buy) {
            buy->SetInteractable(true);
        }
        return;
    }
    // A part without a currency is priced in coins here. A balance equal to the price is enough to
    // buy.
    const Currency currency = part.costType.value_or(Currency::Coin);
    if (UiText* icon = currencyImg.Get()) {
        icon->SetText(CurrencyItem::Of(currency).currencyIcon);
    }
    const bool affordable =
        CurrencyData::GetCurrency(currency) >= CostumeShopController::ShopPrice(part);
    if (cost) {
        cost->SetColour(affordable ? Theme::Ink() : notEnoughMoneyColor);
    }
    if (buy) {
        buy->SetInteractable(affordable);
    }
}

void CostumeItem::ShowOwnership(const CostumePartData& part, bool owned)
{
    Show(equipOverlay, false);
    Show(buyBtn, !owned);
    const auto& worn = CostumeData::CostumeSetIds();
    // Worn parts are compared by text id alone; the slot in the entry plays no role.
    const bool equipped = std::any_of(worn.begin(), worn.end(), [&](const auto& entry) {
        return entry.second == part.costumeId;
    });
    // Must come before the ownership checks below: it shows Equip for each part not worn, and
    // those checks hide it again for parts not owned.
    SetEquipState(equipped);
    // The buy control takes Equip's place until the part is owned.
    if (!owned) {
        Show(equipBtn, false);
    }
    // A negative price marks a gift. Once the player owns it, the row takes the other branch and
    // behaves like that of a bought part.
    const bool giftItem = part.costAmount < 0 && !owned;
    Show(equippedTxt, giftItem);
    if (giftItem) {
        if (UiText* text = equippedTxt.Get()) {
            text->SetText(GIFT_ITEM);
        }
        Show(buyBtn, false);
        if (Button* buy = buyBtn.Get()) {
            buy->SetInteractable(false);
        }
        Show(equipBtn, false);
        Show(unequipBtn, false);
        Show(costTxt, false);
        Show(currencyImg, false);
    } else {
        // Set both ways, so a row laid out again after a purchase loses its price.
        Show(costTxt, !owned);
        Show(currencyImg, !owned);
    }
}

void CostumeItem::SetSelectState(bool state)
{
    Show(selectingOverlay, state);
}

void CostumeItem::SetEquipState(bool state)
{
    Show(equipOverlay, state);
    Show(equipBtn, !state);
    // Unequip needs a worn part without a slot. A part in a slot is replaced by equipping another,
    // so its row shows neither button while worn.
    Show(unequipBtn, state && data && data->IsUnEquipable());
}

void CostumeItem::OnClick()
{
    // The shop is held by a reference that may be empty, in which case the click does nothing.
    if (CostumeShopController* shop = controller.Get()) {
        shop->OnItemSelect(*this);
    }
}

void CostumeItem::OnBuyClick()
{
    if (CostumeShopController* shop = controller.Get()) {
        shop->Buy(*this);
    }
}

void CostumeItem::OnEquip()
{
    if (CostumeShopController* shop = controller.Get()) {
        shop->OnEquip(*this);
    }
}

} // namespace palomir
