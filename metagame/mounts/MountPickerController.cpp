/*
 * Runs the mount shop from opening to closing. Open stores the tab and shows the popup; OnEnable
 * notes the ridden id and builds that tab's list through InitView, which routes the rows'
 * callbacks back to OnItemSelect and OnItemEquip. Both end in PreviewModel, which swaps the model
 * on the ModelViewer stage. OnDisable takes rows and preview down and publishes the ridden id if
 * it changed. Rows point into the catalogue's own entries, so the catalogue must outlive them.
 */
#include "metagame/mounts/MountPickerController.h"

#include "actors/mounts/MountCatalogue.h"
#include "actors/mounts/MountModel.h"
#include "blueprints/preview/ModelViewer.h"
#include "foundation/codecs/ByteEncoder.h"
#include "foundation/root/GlobalData.h"
#include "metagame/mounts/MountDefine.h"
#include "metagame/mounts/MountShopItem.h"
#include "online/net/DataCenter.h"
#include "online/net/RequestFormData.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "ui/theme/Popup.h"

namespace palomir {
namespace {

constexpr int API_VERSION = 1;

// The controller built last, which the constructor stores here and Instance hands out.
Ref<MountPickerController>& Current()
{
    static Ref<MountPickerController> instance;
    return instance;
}

MountDefine* Catalogue()
{
    const GlobalData* root = GlobalData::Instance().Get();
    return root ? root->mountDefine.get() : nullptr;
}

// Catalogue order is kept, and a null `keep` lets every mount through. Without a catalogue the
// result is empty, which the callers treat as a tab with no rows.
std::vector<ShopMountInfo*> Entries(bool (*keep)(const ShopMountInfo&))
{
    std::vector<ShopMountInfo*> entries;
    if (MountDefine* catalogue = Catalogue()) {
        for (const auto& mount : catalogue->shopMountModels) {
            if (!keep || keep(*mount)) {
                entries.push_back(mount.get());
            }
        }
    }
    return entries;
}

} // namespace

MountPickerController::MountPickerController()
{
    Current() = Ref<MountPickerController>(*this);
}

Ref<MountPickerController> MountPickerController::Instance()
{
    return Current();
}

void MountPickerController::OnDestroy()
{
    // A newer controller may have taken the slot since; clearing it then would lose the live one.
    if (Current().Get() == this) {
        Current().Reset();
    }
}

void MountPickerController::Open(Filter filter)
{
    // Set before Show, because OnEnable picks its tab from it.
    openOn = filter;
    if (Popup* p = popup.Get()) {
        p->Show();
    }
}

void MountPickerController::OnEnable()
{
    // Kept until OnDisable, which compares it with the id ridden at closing.
    mountUsedId = MountDefine::MountingModelId();
    // The enum value doubles as the tab's index: Flying is 1, so filterButtons[1] is switched on
    // and the others off.
    const auto first = static_cast<size_t>(openOn);
    for (size_t i = 0; i < filterButtons.size(); ++i) {
        if (Toggle* tab = filterButtons[i].Get()) {
            tab->SetIsOn(i == first);
        }
    }
    switch (openOn) {
    case Filter::Flying:
        FilterFlyView(true);
        break;
    case Filter::Ground:
        FilterGroundView(true);
        break;
    case Filter::All:
        FilterAllView(true);
        break;
    }
}

void MountPickerController::OnDisable()
{
    // The stage is hidden only while it still shows this shop's model, as another user of the
    // viewer may have replaced it. This has to come before CurrentMount is destroyed and reset, or
    // there is nothing left to compare.
    if (const Ref<ModelViewer> viewer = ModelViewer::Instance();
        viewer && CurrentMount && viewer->currentObject.Get() == CurrentMount.Get()) {
        viewer->Hide();
    }
    selectingItem.Reset();
    DestroyRows();
    if (SceneObject* preview = CurrentMount.Get()) {
        preview->Destroy();
    }
    CurrentMount.Reset();
    // Only the ids at opening and closing count: going from 3 to 5 and back to 3 sends nothing
    // once the first push is done.
    if (MountDefine::MountingModelId() != mountUsedId || Prefs::GetInt(FIRST_PUSH_KEY, 0) == 0) {
        PublishEquippedMount();
    }
}

void MountPickerController::PublishEquippedMount()
{
    Component* root = DataCenter::PersistentOwner();
    Prefs::SetInt(FIRST_PUSH_KEY, 1);
    if (!root) {
        return;
    }
    auto form = std::make_shared<RequestFormData>();
    form->uri = "/users/data";
    form->method = "POST";
    // The record holds bits, not a number: id 3 becomes 1, 1 and then eight zeros before it is
    // encoded as Base64.
    form->formData = std::vector<HttpFormPart>{
        {"equipping_info",
         ByteEncoder::ToBase64(MountDefine::EquippedBits(MountDefine::MountingModelId())), "", ""},
    };
    DataCenter::CommonMultipartFormRequest(*root, std::move(form), API_VERSION);
}

void MountPickerController::FilterAllView(bool isOn)
{
    // Only the tab being switched on rebuilds the list; the one switched off is ignored.
    if (isOn) {
        InitView(Entries(nullptr));
    }
}

void MountPickerController::FilterFlyView(bool isOn)
{
    if (isOn) {
        InitView(Entries([](const ShopMountInfo& m) { return m.IsFlying(); }));
    }
}

void MountPickerController::FilterGroundView(bool isOn)
{
    if (isOn) {
        // A mount with a gravity above 0 is neither ground nor flying, so it is listed under All
        // alone.
        InitView(Entries([](const ShopMountInfo& m) { return m.IsGround(); }));
    }
}

void MountPickerController::DestroyRows()
{
    for (const Ref<MountShopItem>& row : rows) {
        if (MountShopItem* item = row.Get()) {
            // Deactivating takes the row out of use at once, without depending on when Destroy
            // completes.
            item->Owner().SetActive(false);
            item->Owner().Destroy();
        }
    }
    rows.clear();
}

void MountPickerController::InitView(const std::vector<ShopMountInfo*>& dataset)
{
    DestroyRows();
    // The rows are gone: a tap must not reach the one chosen before.
    selectingItem.Reset();
    equipingItem.Reset();
    if (!mountShopItemTemplate) {
        return;
    }
    // The callbacks hold a Ref and test it, so a row that outlives the controller does nothing
    // when tapped.
    const Ref<MountPickerController> self(*this);
    for (ShopMountInfo* mount : dataset) {
        const Ref<MountShopItem> row = mountShopItemTemplate(mountShopItemContainer);
        MountShopItem* item = row.Get();
        if (!item) {
            continue;
        }
        item->Init(*mount);
        item->SetSelectState(false);
        item->onSelect = [self](MountShopItem& chosen) {
            if (self) {
                self->OnItemSelect(chosen);
            }
        };
        item->onEquip = [self](MountShopItem& chosen) {
            if (self) {
                self->OnItemEquip(chosen);
            }
        };
        rows.push_back(row);
        // When the ridden mount is not on this tab, equipingItem stays empty and OnItemEquip has
        // no old mark to clear.
        if (mount->id == MountDefine::MountingModelId()) {
            equipingItem = row;
        }
        // True only for the first row built, since the selection was reset above; its model is
        // previewed while the remaining rows are still being made.
        if (!selectingItem) {
            OnItemSelect(*item);
        }
    }
}

void MountPickerController::OnItemSelect(MountShopItem& item)
{
    // The old mark goes before the new one is set, so tapping the selected row again leaves it
    // marked.
    if (MountShopItem* previous = selectingItem.Get()) {
        previous->SetSelectState(false);
    }
    selectingItem = Ref<MountShopItem>(item);
    item.SetSelectState(true);
    PreviewModel();
}

// Reached from MountShopItem::Equip once the new id is stored. Riding also selects the row, so the
// preview follows; both old marks are cleared first in case they sit on this same row.
void MountPickerController::OnItemEquip(MountShopItem& item)
{
    if (MountShopItem* previous = selectingItem.Get()) {
        previous->SetSelectState(false);
    }
    if (MountShopItem* previous = equipingItem.Get()) {
        previous->SetEquipState(false);
    }
    selectingItem = Ref<MountShopItem>(item);
    equipingItem = Ref<MountShopItem>(item);
    item.SetSelectState(true);
    item.SetEquipState(true);
    PreviewModel();
}

void MountPickerController::PreviewModel()
{
    if (SceneObject* old = CurrentMount.Get()) {
        old->Destroy();
    }
    // Emptied before the checks below, so an early return leaves no reference to the destroyed
    // model.
    CurrentMount.Reset();
    const MountShopItem* item = selectingItem.Get();
    const Ref<ModelViewer> viewer = ModelViewer::Instance();
    if (!item || !item->info || !viewer) {
        return;
    }
    const SceneObject::Template* model = MountCatalogue::Find(item->info->mountID);
    if (!model) {
        return;
    }
    // Mounts stand on the stage as figures do, where its camera looks; centring would drop
    // them below its aim.
    CurrentMount = viewer->Show(*model, PREVIEW_ROTATION,
                                PREVIEW_SCALE * item->info->modelPreviewScale, false);
    // The factors multiply: a mount whose own preview scale is 0.5 was just shown at 1.2 * 0.5 =
    // 0.6. The speed is set only on models that carry a MountModel.
    if (SceneObject* shown = CurrentMount.Get()) {
        if (MountModel* mount = shown->GetComponent<MountModel>()) {
            mount->SetSpeed(PREVIEW_SPEED);
        }
    }
    if (UiImage* image = previewImage.Get(); image && viewer->renderTexture) {
        image->SetSprite(Sprite::Whole(viewer->renderTexture));
    }
}

void MountPickerController::OnDrag(glm::vec2 delta)
{
    if (const Ref<ModelViewer> viewer = ModelViewer::Instance()) {
        viewer->OnDrag(delta);
    }
}

} // namespace palomir
