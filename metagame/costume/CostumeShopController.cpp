/*
 * Runs the costume shop: lists the catalogue's parts of one slot, tries them on a mannequin shown
 * by the ModelViewer, and sells or equips them. Enabling the shop shows the mannequin in the
 * player's equipped set and then fills the list through Filter and InitView. A tap goes through
 * OnItemSelect, which marks the row and dresses the mannequin, while Buy, BuyByAds and OnEquip
 * also write to CostumeData and refresh the rows. The current shop is held in one function-local
 * Ref, set by the constructor and cleared in OnDestroy.
 */
#include "metagame/costume/CostumeShopController.h"

#include "actors/animation/CharacterAnimationSet.h"
#include "blueprints/preview/ModelViewer.h"
#include "foundation/math/CommonMath.h"
#include "foundation/root/GlobalData.h"
#include "metagame/costume/CostumeController.h"
#include "metagame/costume/CostumeItem.h"
#include "metagame/costume/CostumePartData.h"
#include "metagame/costume/CostumePartDefine.h"
#include "metagame/costume/Mannequin.h"
#include "metagame/products/ProductInfo.h"
#include "online/player/CurrencyData.h"
#include "online/player/PlayerGlobalInfo.h"
#include "online/services/ServiceManager.h"
#include "online/sync/CostumeData.h"
#include "platform/Analytics.h"
#include "platform/Animation.h"
#include "platform/Log.h"
#include "platform/Ui.h"
#include "ui/currency/CurrencyItem.h"
#include "ui/theme/Popup.h"

#include <algorithm>
#include <array>

namespace palomir {
namespace {

constexpr glm::vec3 PREVIEW_ROTATION{0.0f, 180.0f, 0.0f};
// Our stage frames a whole figure at this scale.
constexpr float PREVIEW_SCALE = 1.3f;
// Compared with the name in CurrencyItem; if the two differed, ad-paid parts would take the
// currency path in Buy instead of showing an ad.
constexpr const char* ADS_CURRENCY_NAME = "Ads";

Ref<CostumeShopController>& Current()
{
    static Ref<CostumeShopController> instance;
    return instance;
}

ProductInfo* ProductOf(const CostumePartData& part)
{
    const GlobalData* root = GlobalData::Instance().Get();
    return root ? root->GetProduct(CostumePartDefine::FEATURE_ID, part.id) : nullptr;
}

// A part with no product entry counts as owned only when it is free: price 0 is owned, while 50 or
// a negative gift price is not.
bool IsOwned(const CostumePartData& part)
{
    const ProductInfo* product = ProductOf(part);
    return product ? product->IsPurchased() : part.costAmount == 0;
}

const CostumePartDefine* Catalogue()
{
    const GlobalData* root = GlobalData::Instance().Get();
    return root ? root->costumePartDefine.get() : nullptr;
}

/// The mannequin stands and breathes while the player shops.
void PlayIdle(SceneObject& mannequin)
{
    const auto set = CharacterAnimationSet::Default();
    const auto clips = set->animations.find(AnimationType::Idle);
    const Ref<SceneObject> body = Mannequin::Body(mannequin);
    if (!body || clips == set->animations.end() || clips->second.empty()) {
        return;
    }
    ClipPlayer* player = body->GetComponent<ClipPlayer>();
    if (!player) {
        player = &body->AddComponent<ClipPlayer>();
    }
    player->UseRealTime();
    player->Play(clips->second.front().clip, clips->second.front().fadeSeconds);
}

} // namespace

CostumeShopController::CostumeShopController()
{
    Current() = Ref<CostumeShopController>(*this);
}

Ref<CostumeShopController> CostumeShopController::Instance()
{
    return Current();
}

void CostumeShopController::OnDestroy()
{
    // A newer shop may already have replaced this one as the current instance, and its entry must
    // stay.
    if (Current().Get() == this) {
        Current().Reset();
    }
}

void CostumeShopController::Open()
{
    if (Popup* p = popup.Get()) {
        p->Show();
    }
}

// A part priced 25 gives 22.5, which rounds to the even 22; one priced 35 gives 31.5 and becomes
// 32. Buy both checks and charges this figure.
int CostumeShopController::ShopPrice(const CostumePartData& part)
{
    return CommonMath::RoundToEven(static_cast<float>(part.costAmount) * PRICE_FACTOR);
}

bool CostumeShopController::IsAdPaid(const CostumePartData& part)
{
    return part.costType && CurrencyItem::Of(*part.costType).currencyName == ADS_CURRENCY_NAME;
}

void CostumeShopController::OnEnable()
{
    // Comes before Filter, whose InitView shows a mannequin itself when it finds none.
    ShowMannequin();
    Filter(CostumeType::Head);
    ServiceManager::TryLog("shop_show", "shop_name", "profile");
    if (UiText* uid = uidShow.Get()) {
        uid->SetText("UID: " + std::to_string(PlayerGlobalInfo::PlayerId()));
    }
}

void CostumeShopController::OnDisable()
{
    selectedItem.Reset();
    if (const Ref<ModelViewer> viewer = ModelViewer::Instance()) {
        // Hides the viewer only while it still shows this shop's mannequin, so that a model shown
        // since by another screen stays.
        if (mannequin && viewer->currentObject.Get() == mannequin.Get()) {
            viewer->Hide();
        }
    }
    mannequin.Reset();
}

void CostumeShopController::ShowMannequin()
{
    const Ref<ModelViewer> viewer = ModelViewer::Instance();
    if (!viewer || !mannequinTemplate) {
        return;
    }
    viewer->isRotating = false;
    mannequin = viewer->Show(mannequinTemplate, PREVIEW_ROTATION, PREVIEW_SCALE, false);
    if (CostumeController* rig = Mannequin()) {
        // Starts from the equipped set, so parts that were only tried on before are gone.
        rig->LoadCostumeSet(CostumeData::CostumeSetIds());
    }
    if (SceneObject* shown = mannequin.Get()) {
        PlayIdle(*shown);
    }
    if (UiImage* image = mannequinPreviewModel.Get(); image && viewer->renderTexture) {
        image->SetSprite(Sprite::Whole(viewer->renderTexture));
    }
}

CostumeController* CostumeShopController::Mannequin() const
{
    SceneObject* shown = mannequin.Get();
    return shown ? shown->GetComponent<CostumeController>() : nullptr;
}

void CostumeShopController::Filter(CostumeType type)
{
    // Set before the tabs are switched: a tab callback that fires from SetIsOn then finds its slot
    // already current and does not filter again.
    currentFilterType = type;
    for (const auto& [slot, tab] : filterButtons) {
        if (Toggle* t = tab.Get(); t && slot == type) {
            t->SetIsOn(true);
        }
    }
    InitView();
    if (ScrollView* list = scrollRect.Get()) {
        list->SetNormalizedPosition({0.0f, 1.0f});
    }
}

void CostumeShopController::InitView()
{
    for (const Ref<CostumeItem>& row : costumeItems) {
        if (CostumeItem* item = row.Get()) {
            // Rows are switched off first so that they vanish at once, even where Destroy takes
            // effect later.
            item->Owner().SetActive(false);
            item->Owner().Destroy();
        }
    }
    costumeItems.clear();
    selectedItem.Reset();
    if (SceneObject* container = itemContainer.Get()) {
        // Runs from the last child down, so the indices still to visit stay valid if a child
        // leaves the container at once.
        for (int i = container->ChildCount() - 1; i >= 0; --i) {
            container->Child(i).SetActive(false);
            container->Child(i).Destroy();
        }
    }
    const CostumePartDefine* catalogue = Catalogue();
    if (!catalogue || !itemTemplate) {
        return;
    }
    std::vector<const CostumePartData*> parts = catalogue->PartsOf(currentFilterType);
    // Owned ids 3 and 7 with unowned 5 and 9 come out as 7, 3, 9, 5.
    std::sort(parts.begin(), parts.end(), [](const CostumePartData* a, const CostumePartData* b) {
        const bool ownedA = IsOwned(*a);
        const bool ownedB = IsOwned(*b);
        if (ownedA != ownedB) {
            return ownedA;
        }
        return a->id > b->id;
    });
    for (const CostumePartData* part : parts) {
        const Ref<CostumeItem> row = itemTemplate(itemContainer);
        if (CostumeItem* item = row.Get()) {
            item->Init(*part, *this);
            costumeItems.push_back(row);
        }
    }
    if (!mannequin) {
        ShowMannequin();
    }
}

void CostumeShopController::OnItemSelect(CostumeItem& item)
{
    // The old row is cleared before the new one is marked; in the other order, tapping the
    // selected row again would leave it unmarked.
    if (CostumeItem* previous = selectedItem.Get()) {
        previous->SetSelectState(false);
    }
    selectedItem = Ref<CostumeItem>(item);
    item.SetSelectState(true);
    if (CostumeController* rig = Mannequin()) {
        rig->AttachCostume(item.data);
    }
}

void CostumeShopController::Buy(CostumeItem& item)
{
    if (!item.data) {
        return;
    }
    const CostumePartData& part = *item.data;
    // Ad-paid parts leave here, before their amount can be charged as currency.
    if (IsAdPaid(part)) {
        BuyByAds(item);
        return;
    }
    // A gift item is never sold, whatever reaches this.
    if (!part.costType || part.costAmount < 0) {
        return;
    }
    const int price = ShopPrice(part);
    if (CurrencyData::GetCurrency(*part.costType) < price) {
        Log::Info("Not enough currency");
        return;
    }
    // Looked up before any currency is taken, so a part without a product entry costs the player
    // nothing.
    ProductInfo* product = ProductOf(part);
    if (!product) {
        return;
    }
    CurrencyData::UpdateCurrency(*part.costType, -price, true);
    product->Purchase();
    CostumeData::Equip(part);
    OnItemSelect(item);
    ReInitAll();
    ServiceManager::ShowInter({});
    // The slot's flag value goes into the type, so a shirt is logged as cos_4.
    const std::array<AnalyticsParameter, 2> parameters{
        AnalyticsParameter{"item_type", "cos_" + std::to_string(static_cast<int>(part.type))},
        AnalyticsParameter{"item_id", part.displayName}};
    ServiceManager::TryLog("shop_buy", parameters);
}

void CostumeShopController::BuyByAds(CostumeItem& item)
{
    const Ref<CostumeItem> row(item);
    // The ad may outlast the row, since rebuilding the list destroys its rows, so the callback
    // holds a Ref and checks it.
    ServiceManager::ShowReward([row](bool success) {
        CostumeItem* shown = row.Get();
        if (!success || !shown || !shown->data) {
            return;
        }
        ProductInfo* product = ProductOf(*shown->data);
        if (!product) {
            return;
        }
        product->AdPurchased();
        // One ad may not complete the price; until it does, only this row's display changes and
        // nothing is equipped.
        if (!product->IsPurchased()) {
            shown->ReInit();
            return;
        }
        CostumeData::Equip(*shown->data);
        // The part now worn takes its slot from another row, which must stop saying "Worn".
        if (CostumeShopController* shop = shown->controller.Get()) {
            shop->OnItemSelect(*shown);
            shop->ReInitAll();
        } else {
            shown->ReInit();
        }
    });
}

void CostumeShopController::OnEquip(CostumeItem& item)
{
    if (!item.data) {
        return;
    }
    CostumeData::Equip(*item.data);
    OnItemSelect(item);
    ReInitAll();
    ServiceManager::ShowInter({});
}

void CostumeShopController::OnDrawPreview(glm::vec2 delta)
{
    if (const Ref<ModelViewer> viewer = ModelViewer::Instance()) {
        viewer->OnDrag(delta);
    }
}

void CostumeShopController::ReInitAll()
{
    for (const Ref<CostumeItem>& row : costumeItems) {
        if (CostumeItem* item = row.Get()) {
            item->ReInit();
        }
    }
}

} // namespace palomir
