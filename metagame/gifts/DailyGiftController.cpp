/*
 * Runs the seven-day cycle from two stored numbers: the login day the cycle began on and the last
 * day claimed. CurrentDay, ClaimedDay and CanClaim read them afresh on each call, InitView draws
 * tiles and buttons from the same values, and both kinds of claim end in ClaimWith, which stores
 * the day, pays it and redraws. Days count from 0 in the code and from 1 on screen.
 * StartNextCycleIfDone has to run before the numbers are compared, because a finished cycle still
 * holds its last claim. The day-7 mount borrows the shared preview stage while the screen is
 * enabled.
 */
#include "metagame/gifts/DailyGiftController.h"

#include "actors/mounts/MountCatalogue.h"
#include "actors/mounts/MountModel.h"
#include "blueprints/preview/ModelViewer.h"
#include "foundation/commons/Commons.h"
#include "foundation/root/GlobalData.h"
#include "metagame/achievements/AchivementObserver.h"
#include "metagame/gifts/DailyGiftItem.h"
#include "metagame/mounts/MountDefine.h"
#include "metagame/mounts/ShopMountInfo.h"
#include "metagame/products/ProductInfo.h"
#include "online/player/CurrencyData.h"
#include "online/services/ServiceManager.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "ui/currency/CurrencyItem.h"
#include "ui/reward/ReceiveOverlayController.h"
#include "ui/theme/Emoji.h"
#include "ui/theme/Popup.h"

namespace palomir {
namespace {

// Index 6, the day that grants the mount.
constexpr int LAST_DAY = DailyGiftController::DAYS - 1;
constexpr int COSTUME_FEATURE = 2;
/// The day-7 mount gallops on the stage.
constexpr float DAY7_RUN_SPEED = MountModel::RUN_SPEED + 1.0f;

Ref<DailyGiftController>& Current()
{
    static Ref<DailyGiftController> instance;
    return instance;
}

std::string PictureOf(const ProductInfo& product)
{
    if (const auto* mount = dynamic_cast<const ShopMountInfo*>(&product)) {
        return mount->thumbnail.empty() ? std::string(Emoji::GIFT) : mount->thumbnail;
    }
    return Emoji::GIFT;
}

/// A new cycle begins on the login day after day 7 was claimed.
void StartNextCycleIfDone()
{
    if (Prefs::GetInt(DailyGiftController::CLAIMED_DAY_KEY, -1) > LAST_DAY - 1) {
        // With day 7 claimed on login day 9, the new start is 10: CurrentDay gives 9 - 10 = -1,
        // below the 0 needed to claim. On login day 10 it gives 0 and the first day opens.
        Prefs::SetInt(DailyGiftController::CURRENT_START_DAY_KEY,
                      AchivementObserver::Read().loginDay + 1);
        // The two keys change together. Clearing the claim but keeping the old start would make
        // the whole past cycle claimable again.
        Prefs::SetInt(DailyGiftController::CLAIMED_DAY_KEY, -1);
    }
}

} // namespace

DailyGiftController::DailyGiftController()
{
    Current() = Ref<DailyGiftController>(*this);
}

Ref<DailyGiftController> DailyGiftController::Instance()
{
    return Current();
}

void DailyGiftController::OnDestroy()
{
    if (Current().Get() == this) {
        Current().Reset();
    }
}

int DailyGiftController::CurrentDay()
{
    // The first cycle counts from login day 1. If the key is first written on login day 4, the
    // result is 3, so four days wait at once.
    if (!Prefs::HasKey(CURRENT_START_DAY_KEY)) {
        Prefs::SetInt(CURRENT_START_DAY_KEY, 1);
    }
    return AchivementObserver::Read().loginDay - Prefs::GetInt(CURRENT_START_DAY_KEY, 1);
}

int DailyGiftController::ClaimedDay()
{
    if (!Prefs::HasKey(CLAIMED_DAY_KEY)) {
        Prefs::SetInt(CLAIMED_DAY_KEY, -1);
    }
    return Prefs::GetInt(CLAIMED_DAY_KEY, -1);
}

bool DailyGiftController::CanClaim()
{
    StartNextCycleIfDone();
    // With day index 1 claimed and today at 3, 3 >= 2 holds, and indexes 2 and 3 can be claimed
    // one after the other.
    return CurrentDay() >= ClaimedDay() + 1;
}

void DailyGiftController::OnEnable()
{
    InitView();
}

void DailyGiftController::Open()
{
    if (Popup* p = popup.Get()) {
        p->Show();
    }
}

void DailyGiftController::Hide()
{
    if (Popup* p = popup.Get()) {
        p->Hide();
    }
    ServiceManager::ShowInter({});
}

ProductInfo* DailyGiftController::Find(int featureId, int productId) const
{
    // When set, this function replaces the catalogues entirely: a null from it is not looked up
    // again below.
    if (findProduct) {
        return findProduct(featureId, productId);
    }
    const Ref<GlobalData> data = GlobalData::Instance();
    return data ? data->GetProduct(featureId, productId) : nullptr;
}

std::vector<ProductInfo*> DailyGiftController::Day7Products() const
{
    std::vector<ProductInfo*> mounts;
    // Ids without a product are dropped and the rest keep their order, which decides the "first"
    // mount in Day7Mount.
    for (const int id : day7Gifts) {
        if (ProductInfo* mount = Find(MountDefine::FEATURE_ID, id)) {
            mounts.push_back(mount);
        }
    }
    return mounts;
}

ProductInfo* DailyGiftController::Day7Mount() const
{
    const std::vector<ProductInfo*> mounts = Day7Products();
    for (ProductInfo* mount : mounts) {
        if (mount && !mount->IsPurchased()) {
            return mount;
        }
    }
    return mounts.empty() ? nullptr : mounts.front();
}

void DailyGiftController::InitView()
{
    StartNextCycleIfDone();
    const int claimed = ClaimedDay();
    const int today = CurrentDay();
    for (size_t i = 0; i < dailyGiftItems.size(); ++i) {
        DailyGiftItem* item = dailyGiftItems[i].Get();
        if (!item) {
            continue;
        }
        // The table holds the paid days only, so the day-7 tile falls back to a gift of zeros.
        const DayGift gift = i < gifts.size() ? gifts[i] : DayGift{};
        const int day = static_cast<int>(i);
        // For claimed 1 and today 3, tiles 0 and 1 are covered and tile 3, "Day 4", is framed,
        // although the next claim pays tile 2.
        item->SetData(day + 1, gift.coins, gift.gems, claimed >= day, today == day);
    }
    const bool can = today >= claimed + 1;
    if (Button* b = claimBtn.Get()) {
        b->SetInteractable(can);
    }
    if (Button* b = claimX2Button.Get()) {
        b->SetInteractable(can && !waitingForAd);
    }
    ShowDay7Model();
}

void DailyGiftController::ShowDay7Model()
{
    // The cast gives null both for no mount and for a product of another type; the name is then
    // blank and the gift emoji stands in.
    const auto* mount = dynamic_cast<const ShopMountInfo*>(Day7Mount());
    if (UiText* t = day7Name.Get()) {
        t->SetText(mount ? mount->displayName : std::string());
    }
    const SceneObject::Template* model = mount ? MountCatalogue::Find(mount->mountID) : nullptr;
    const Ref<ModelViewer> viewer = ModelViewer::Instance();
    // StageMount takes references, so the two pointers and the viewer are tested first.
    const bool staged = model && viewer && StageMount(*viewer, *model, *mount);
    // Without a model (or a stage) the mount's picture stands for it.
    if (UiText* t = day7Preview.Get()) {
        t->SetText(mount ? PictureOf(*mount) : std::string(Emoji::GIFT));
        t->Owner().SetActive(!staged);
    }
    if (UiImage* image = previewImage.Get()) {
        image->Owner().SetActive(staged);
        if (staged) {
            image->SetSprite(Sprite::Whole(viewer->renderTexture));
        }
    }
}

bool DailyGiftController::StageMount(ModelViewer& viewer, const SceneObject::Template& model,
                                     const ShopMountInfo& mount)
{
    SceneObject* shown = previewCopy.Get();
    // InitView runs again after each claim, so a copy still on stage is kept and not restarted. A
    // new one is made when ours is gone, when the stage shows something else, or when the first
    // unowned mount has changed.
    if (!shown || viewer.currentObject.Get() != shown || previewMountId != mount.id) {
        // Another screen holds the stage: the picture stands in until it is free again.
        if (ModelViewer::IsBusy() && viewer.currentObject.Get() != shown) {
            return false;
        }
        previewCopy = viewer.Show(model, DAY7_ROTATION, mount.modelPreviewScale, false);
        previewMountId = mount.id;
        shown = previewCopy.Get();
        if (!shown) {
            return false;
        }
        shown->GetTransform().SetLocalPosition(DAY7_POSITION);
        if (MountModel* walker = shown->GetComponent<MountModel>()) {
            walker->SetSpeed(DAY7_RUN_SPEED);
        }
    }
    // The mount keeps its fixed angle while it runs; OnDisable turns the rotation back on.
    viewer.isRotating = false;
    return viewer.renderTexture != nullptr;
}

void DailyGiftController::OnDisable()
{
    // The stage is cleared only if it still shows this panel's copy, since another screen may have
    // put its own object there.
    if (const Ref<ModelViewer> viewer = ModelViewer::Instance();
        viewer && previewCopy && viewer->currentObject.Get() == previewCopy.Get()) {
        viewer->isRotating = true;
        viewer->Hide();
    }
    previewCopy.Reset();
}

void DailyGiftController::Claim()
{
    ClaimWith(1);
}

void DailyGiftController::ClaimX2()
{
    if (!CanClaim() || waitingForAd) {
        return;
    }
    // Raised before the ad is requested, so that a callback arriving before ShowReward returns can
    // still lower it.
    waitingForAd = true;
    InitView();
    const Ref<DailyGiftController> self(*this);
    const bool shown = ServiceManager::ShowReward([self](bool watched) {
        // The panel can be gone by the time the ad ends, so the callback looks it up again.
        DailyGiftController* c = self.Get();
        if (!c) {
            return;
        }
        c->waitingForAd = false;
        if (watched) {
            c->ClaimWith(2);
        } else {
            c->InitView();
        }
    });
    // No ad was shown, so the flag is lowered here and the button comes back without a claim.
    if (!shown) {
        waitingForAd = false;
        InitView();
    }
}

// Pays the day after the last claimed one, not today's, with coins and gems multiplied by the
// factor. The state is read again here because it may have changed while an ad was running.
void DailyGiftController::ClaimWith(int factor)
{
    StartNextCycleIfDone();
    const int claimed = ClaimedDay();
    // The claim is stored first: a second click finds the day taken.
    if (claimed > LAST_DAY - 1 || CurrentDay() < claimed + 1) {
        InitView();
        return;
    }
    Prefs::SetInt(CLAIMED_DAY_KEY, claimed + 1);
    std::vector<ReceiveOverlayController::Reward> rewards;
    if (claimed + 1 == LAST_DAY) {
        // The doubled claim gives the mount that the panel displays; the plain one draws from all
        // the day-7 mounts, owned ones included.
        ProductInfo* mount = factor > 1 ? Day7Mount() : Commons::GetRandomItem(Day7Products());
        if (mount) {
            rewards.emplace_back(PictureOf(*mount), "");
            mount->Purchase();
        }
    } else if (static_cast<size_t>(claimed) + 1 < gifts.size()) {
        // On the first claim, -1 wraps to the largest size_t and adding 1 wraps it back to 0, so
        // gifts[0] is paid.
        const DayGift& gift = gifts[static_cast<size_t>(claimed) + 1];
        ProductInfo* costume =
            gift.costumeId >= 0 ? Find(COSTUME_FEATURE, gift.costumeId) : nullptr;
        const int coins = gift.coins * factor;
        const int gems = gift.gems * factor;
        CurrencyData::UpdateCurrency(Currency::Coin, coins, true);
        CurrencyData::UpdateCurrency(Currency::Gem, gems, true);
        // A day that pays no gems shows no empty gem card.
        if (coins > 0) {
            rewards.emplace_back(CurrencyItem::Of(Currency::Coin).currencyIcon,
                                 "x" + std::to_string(coins));
        }
        if (gems > 0) {
            rewards.emplace_back(CurrencyItem::Of(Currency::Gem).currencyIcon,
                                 "x" + std::to_string(gems));
        }
        // For 100 coins claimed doubled, an owned costume pays 200 twice, 400 in all, shown as two
        // coin cards. The costume itself is not doubled.
        if (costume && costume->IsPurchased()) {
            // A part already owned is paid once more in coins.
            CurrencyData::UpdateCurrency(Currency::Coin, coins, true);
            rewards.emplace_back(CurrencyItem::Of(Currency::Coin).currencyIcon,
                                 "x" + std::to_string(coins));
        } else if (costume) {
            costume->Purchase();
            rewards.emplace_back(Emoji::GIFT, "x1");
        }
    }
    if (const Ref<ReceiveOverlayController> overlay = ReceiveOverlayController::Instance()) {
        overlay->Show(rewards);
    }
    // After day 7 this redraw already starts the next cycle, so the covers vanish and both buttons
    // stay off until the next login day.
    InitView();
}

} // namespace palomir
