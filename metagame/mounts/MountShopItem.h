// One row of the mount shops.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"

#include <functional>

namespace palomir {

class Button;
class ShopMountInfo;
class UiText;

/// Shows one mount with its price, a buy control while it is not owned (it covers Use), a use
/// control while it is not the one ridden, and a mark on the one ridden. Every row refreshes
/// after any purchase or equip and whenever the wallet changes. Main thread only.
class MountShopItem : public Component {
public:
    void Init(ShopMountInfo& mount);
    void RefreshBuyState();
    /// Takes the price and grants the mount; nothing when it is owned or too dear.
    void Buy();
    /// Rides this mount from now on (ownership is the buy control's to ensure).
    void Equip();
    void OnClick();
    void SetSelectState(bool state);
    void SetEquipState(bool state);

    /// Raised after any purchase or equip, so that every row refreshes.
    static Event<>& OnShopDataChange();

    ShopMountInfo* info = nullptr;
    Ref<UiText> nameTxt;
    Ref<UiText> priceTxt;
    Ref<UiText> thumbnail;
    Ref<UiText> currencyIcon;
    Ref<Button> buyBtn;
    Ref<Button> useBtn;
    Ref<SceneObject> border;
    Ref<SceneObject> equipedOverlay;
    std::function<void(MountShopItem&)> onSelect;
    std::function<void(MountShopItem&)> onEquip;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription shopChange;
    Subscription currencyChange;
};

} // namespace palomir
