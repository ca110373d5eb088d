// One row of the costume shop.
#pragma once

#include "platform/Scene.h"

#include <glm/glm.hpp>

namespace palomir {

class Button;
class CostumePartData;
class CostumeShopController;
class ProductInfo;
class UiImage;
class UiText;

/// Shows one costume part: its picture, name and shop price, and the buy, equip and unequip
/// controls. The buy control covers Equip while the part is not owned. Main thread only.
class CostumeItem : public Component {
public:
    /// Remembers the part and the shop, then lays the row out.
    void Init(const CostumePartData& part, CostumeShopController& shop);
    /// Lays the row out again from the part's ownership, its price and the player's wallet.
    void ReInit();
    void SetSelectState(bool state);
    /// Shows the equipped mark; Equip is offered only while not equipped, Unequip only for
    /// an equipped part that has no slot.
    void SetEquipState(bool state);

    void OnClick();
    void OnBuyClick();
    void OnEquip();

    const CostumePartData* data = nullptr;
    Ref<CostumeShopController> controller;

    Ref<UiText> nameTxt;
    Ref<UiText> costTxt;
    Ref<UiText> equippedTxt;
    Ref<UiImage> iconImg;
    Ref<UiText> iconTxt;
    Ref<UiText> currencyImg;
    Ref<UiImage> bgImg;
    Ref<SceneObject> equipOverlay;
    Ref<SceneObject> selectingOverlay;
    Ref<Button> buyBtn;
    Ref<Button> equipBtn;
    Ref<Button> unequipBtn;
    glm::vec4 notEnoughMoneyColor{0.7f, 0.0f, 0.0f, 1.0f};
    /// The currency shown for parts paid by watching ads.
    const char* adIcon = nullptr;

private:
    /// The part's picture, name and tile colour.
    void ShowLook(const CostumePartData& part);
    /// The price in its currency, or the adverts watched of those it takes; Buy is offered
    /// while the player can pay.
    void ShowPrice(const CostumePartData& part, const ProductInfo* product);
    /// Buy until the part is owned, then Equip or Unequip; a gift part is never for sale.
    void ShowOwnership(const CostumePartData& part, bool owned);
};

} // namespace palomir
