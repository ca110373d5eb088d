/*
 * Drives one shop row from three sources: ownership, the wallet and the ridden id. Init binds the
 * row to a mount, and RefreshBuyState derives the visible controls from those sources. Buy and
 * Equip change them and then raise one event shared by all rows, so that the other enabled rows
 * update too. Selection is left to the owner of the onSelect callback.
 */
#include "metagame/mounts/MountShopItem.h"

#include "foundation/hub/SignalHub.h"
#include "metagame/mounts/MountDefine.h"
#include "metagame/mounts/ShopMountInfo.h"
#include "online/player/CurrencyData.h"
#include "online/services/ServiceManager.h"
#include "platform/Ui.h"
#include "ui/currency/CurrencyItem.h"
#include "ui/theme/Theme.h"

namespace palomir {
namespace {

const glm::vec4 TOO_DEAR{0.7f, 0.0f, 0.0f, 1.0f};

// Accepts null, so a row laid out without a border or overlay still works.
void Show(SceneObject* object, bool on)
{
    if (object) {
        object->SetActive(on);
    }
}

} // namespace

Event<>& MountShopItem::OnShopDataChange()
{
    // Created on first use and shared by every row, whichever one raises it.
    static Event<> event;
    return event;
}

void MountShopItem::Init(ShopMountInfo& mount)
{
    // Only the address is kept, so the mount must live as long as the row uses it.
    info = &mount;
    // Named after the mount, so that tools and tests can find each control.
    Owner().SetName(mount.displayName);
    if (Button* buy = buyBtn.Get()) {
        buy->Owner().SetName("Buy " + mount.displayName);
    }
    if (Button* use = useBtn.Get()) {
        use->Owner().SetName("Ride " + mount.displayName);
    }
    if (UiText* name = nameTxt.Get()) {
        name->SetText(mount.displayName);
    }
    if (UiText* price = priceTxt.Get()) {
        price->SetText(std::to_string(mount.price));
    }
    if (UiText* picture = thumbnail.Get()) {
        picture->SetText(mount.thumbnail);
    }
    if (UiText* currency = currencyIcon.Get()) {
        currency->SetText(CurrencyItem::Of(mount.currency).currencyIcon);
    }
    RefreshBuyState();
}

// Does nothing before Init. With a price of 500 and 300 in the wallet, an unowned mount shows Buy
// disabled and the price in TOO_DEAR; at exactly 500 it can be bought. Once owned, price and Buy
// disappear and Use shows until the mount is ridden.
void MountShopItem::RefreshBuyState()
{
    if (!info) {
        return;
    }
    const bool owned = info->IsPurchased();
    const bool affordable = CurrencyData::GetCurrency(info->currency) >= info->price;
    const bool equipped = MountDefine::MountingModelId() == info->id;
    if (Button* buy = buyBtn.Get()) {
        buy->SetInteractable(affordable);
        buy->Owner().SetActive(!owned);
    }
    // The buy control takes Use's place until the mount is owned.
    if (Button* use = useBtn.Get()) {
        use->Owner().SetActive(owned && !equipped);
    }
    Show(equipedOverlay.Get(), equipped);
    if (UiText* price = priceTxt.Get()) {
        price->SetColour(affordable ? Theme::Ink() : TOO_DEAR);
        price->Owner().SetActive(!owned);
    }
    if (UiText* currency = currencyIcon.Get()) {
        currency->Owner().SetActive(!owned);
    }
}

void MountShopItem::Buy()
{
    ShopMountInfo* mount = info;
    // Checked again here because the method is public and does not rely on the button's state.
    if (!mount || mount->IsPurchased() ||
        CurrencyData::GetCurrency(mount->currency) < mount->price) {
        return;
    }
    CurrencyData::UpdateCurrency(mount->currency, -mount->price, true);
    mount->Purchase();
    // Raised after payment and ownership are both settled, so the refreshing rows read the final
    // state.
    OnShopDataChange().Raise();
    ServiceManager::TryLog("shop_buy", "mount_id", mount->displayName);
}

void MountShopItem::Equip()
{
    if (!info) {
        return;
    }
    // Stored first: onEquip and the refreshing rows read the ridden id back from the preference.
    MountDefine::SetMountingModelId(info->id);
    if (onEquip) {
        onEquip(*this);
    }
    OnShopDataChange().Raise();
}

void MountShopItem::OnClick()
{
    if (onSelect) {
        onSelect(*this);
    }
}

void MountShopItem::SetSelectState(bool state)
{
    Show(border.Get(), state);
}

// Moves only the mark; Use is shown or hidden by RefreshBuyState.
void MountShopItem::SetEquipState(bool state)
{
    Show(equipedOverlay.Get(), state);
}

void MountShopItem::OnEnable()
{
    // Rows listen only while enabled. Both subscriptions are kept because OnDisable needs them to
    // unsubscribe.
    shopChange = OnShopDataChange().Subscribe(*this, [this] { RefreshBuyState(); });
    currencyChange = SignalHub::OnCurrencyChange().Subscribe(
        *this, [this](Currency, int) { RefreshBuyState(); });
}

void MountShopItem::OnDisable()
{
    OnShopDataChange().Unsubscribe(shopChange);
    SignalHub::OnCurrencyChange().Unsubscribe(currencyChange);
}

} // namespace palomir
