/*
 * Runs the Home world list and the ways into a world. UpdateWorldList rebuilds the cards from the
 * model list on creation, on enabling, on a list change and after a deletion, then selects the
 * first world. SelectWorld fills the detail panel, and Go, DeleteSelected and ShowSelection act on
 * that selection. Opening a world goes through the loading overlay, whose lock keeps a second
 * opening from starting while the first one runs.
 */
#include "storage/home/WorldManagerScene.h"

#include "foundation/commons/Commons.h"
#include "foundation/math/StringFormaterCommon.h"
#include "foundation/root/GlobalData.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/services/ServiceManager.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "storage/home/WorldItem.h"
#include "storage/home/WorldPictures.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "storage/worlds/WorldsModel.h"
#include "ui/loading/LoadingPanel.h"
#include "ui/loading/SoftLoading.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/theme/ListStatus.h"
#include "ui/theme/Popup.h"
#include "voxel/world/World.h"

#include <algorithm>

namespace palomir {
namespace {

/// Two empty slots after the worlds offer a new one.
constexpr int EMPTY_SLOTS = 2;
constexpr const char* DELETE_LOCK = "worldDelete";
constexpr const char* MAIN_SCENE = "Main";
constexpr const char* HOME_SCENE = "Home";
constexpr const char* EMPTY_SCENE = "EmptyScene";
/// Real seconds between the empty scene and the next world, so the old one is wholly gone.
constexpr float SWITCH_PAUSE_SECONDS = 0.6f;
/// Set to 1 once a world has been migrated again after the tunnel fault.
constexpr const char* FIXED_KEY = "world_fixed_";

Ref<WorldManagerScene>& LiveInstance()
{
    // A function-local static, so it is made at first use and outlives the scene; OnCreate points
    // it at the newest scene.
    static Ref<WorldManagerScene> instance;
    return instance;
}

} // namespace

Ref<WorldManagerScene> WorldManagerScene::Instance()
{
    return LiveInstance();
}

void WorldManagerScene::OnCreate()
{
    LiveInstance() = Ref<WorldManagerScene>(this);
    // The list may arrive after the scene has closed, so the callback keeps a Ref and checks it
    // before touching the scene.
    WorldsModel::GetAllWorlds([self = Ref<WorldManagerScene>(this)](const auto& worlds) {
        if (self) {
            self->UpdateWorldList(worlds);
        }
    });
    listUpdate = WorldsModel::OnWorldListUpdate().Subscribe(*this, [this] { OnWorldListUpdate(); });
}

void WorldManagerScene::OnEnable()
{
    WorldsModel::GetLocalWorldFile();
    UpdateWorldList(WorldsModel::WorldModels());
}

void WorldManagerScene::OnDisable()
{
    WorldsModel::OnWorldListUpdate().Unsubscribe(listUpdate);
}

void WorldManagerScene::OnDestroy()
{
    WorldsModel::OnWorldListUpdate().Unsubscribe(listUpdate);
}

void WorldManagerScene::OnWorldListUpdate()
{
    UpdateWorldList(WorldsModel::WorldModels());
}

void WorldManagerScene::UpdateWorldList(const std::vector<WorldPtr>& data)
{
    SceneObject* container = worldListContainer.Get();
    // Without a container or a card builder nothing can be shown, and the call leaves the current
    // cards and selection as they are.
    if (!container || !cardBuilder) {
        return;
    }
    // Runs from the last child to the first, so the indices still to visit stay valid if a child
    // leaves the container at once.
    for (int i = container->ChildCount() - 1; i >= 0; --i) {
        SceneObject& child = container->Child(i);
        // Hidden as well as destroyed: Items() counts only active children, so an old card drops
        // out of the list even while the container still holds it.
        child.SetActive(false);
        child.Destroy();
    }
    // The selected card was one of those just destroyed, so the selection is emptied before new
    // cards are made.
    selectingItem = {};
    std::vector<Ref<WorldItem>> items;
    std::vector<std::string> names;
    for (const WorldPtr& world : data) {
        Ref<WorldItem> item = cardBuilder(worldListContainer);
        item->Init(world, names);
        // Each card's shown name joins the list before the next card is filled. Two worlds named
        // "Cave" thus appear as "Cave" and "Cave(1)", in the order of the data and not of the
        // sorted cards.
        names.push_back(item->worldName);
        items.push_back(item);
    }
    for (int i = 0; i < EMPTY_SLOTS; ++i) {
        Ref<WorldItem> item = cardBuilder(worldListContainer);
        item->InitAsEmpty();
        items.push_back(item);
    }
    // Newest first. Empty slots sort as 0, so update times of 200, 300 and two empty slots end up
    // as 300, 200, 0, 0.
    std::sort(items.begin(), items.end(), [](const Ref<WorldItem>& a, const Ref<WorldItem>& b) {
        return a->SortPoint() > b->SortPoint();
    });
    for (const Ref<WorldItem>& item : items) {
        // Moving each card to the last place in turn leaves the children in sorted order, behind
        // anything that was in the container before.
        item->Owner().SetSiblingIndex(container->ChildCount() - 1);
        item->SetSelectState(false);
    }
    if (Button* b = newWorldBtn.Get()) {
        b->SetInteractable(true);
    }
    if (ListStatus* status = listStatus.Get()) {
        status->Show(ListState::Rows);
    }
    // The front card is checked as well as the data, because a world with an update time of 0 ties
    // with the empty slots and one of those may come first.
    if (!data.empty() && items.front()->worldModel) {
        SelectWorld(*items.front());
    }
    // Needed for a list without worlds: SelectWorld is not called then, and the panel and buttons
    // must still change to the unselected state.
    ShowSelection();
}

void WorldManagerScene::SelectWorld(WorldItem& worldItem)
{
    if (!worldItem.worldModel) {
        return;
    }
    // The old border goes off before the new one comes on, so choosing the same card twice leaves
    // it marked.
    if (WorldItem* previous = selectingItem.Get()) {
        previous->SetSelectState(false);
    }
    selectingItem = Ref<WorldItem>(&worldItem);
    worldItem.SetSelectState(true);
    const WorldModel& world = *worldItem.worldModel;
    WorldPictures::RequestThumbnail(*this, world, [image = worldThumbnail](const Sprite& shown) {
        if (UiImage* p = image.Get()) {
            p->SetSprite(shown);
        }
    });
    if (UiText* t = worldTitle.Get()) {
        t->SetText(worldItem.worldName);
    }
    if (UiText* t = worldAbout.Get()) {
        t->SetText("Environment: " + world.BiomeName);
    }
    if (UiText* t = likeCount.Get()) {
        t->SetText(StringFormaterCommon::ToKMB(world.LikeCount));
    }
    if (UiText* t = visitCount.Get()) {
        t->SetText(StringFormaterCommon::ToKMB(world.VisitedCount));
    }
    ShowSelection();
}

void WorldManagerScene::ShowSelection()
{
    const bool selected = selectingItem.IsSet() && selectingItem.Get() != nullptr;
    if (SceneObject* o = notSelect.Get()) {
        o->SetActive(!selected);
    }
    if (SceneObject* o = infoData.Get()) {
        o->SetActive(selected);
    }
    if (Button* b = GoBtn.Get()) {
        b->SetInteractable(selected);
    }
    if (Button* b = deleteBtn.Get()) {
        b->SetInteractable(selected);
    }
}

void WorldManagerScene::DeleteWorld(WorldItem& worldItem)
{
    if (!worldItem.worldModel) {
        return;
    }
    if (UiText* t = deleteWorldConfirmPopupTxt.Get()) {
        t->SetText("Are you sure you want to delete <color=red>" + worldItem.worldName +
                   "</color>?");
    }
    // The card is remembered apart from the selection, so that a confirmation deletes the world
    // named in the popup even if another card has been selected since.
    deletingWorld = Ref<WorldItem>(&worldItem);
    if (Popup* popup = deleteWorldConfirmPopup.Get()) {
        popup->Show();
    }
}

void WorldManagerScene::DeleteSelected()
{
    if (WorldItem* item = selectingItem.Get()) {
        DeleteWorld(*item);
    }
}

void WorldManagerScene::DeleteWorldConfirmed()
{
    WorldItem* item = deletingWorld.Get();
    if (!item || !item->worldModel) {
        return;
    }
    // Emptied before the deletion starts, so that Go and DeleteSelected find nothing to act on
    // while it runs.
    selectingItem = {};
    SoftLoading::Show("Deleting world...", DELETE_LOCK);
    WorldsModel::DeleteWorld(item->worldModel, [self = Ref<WorldManagerScene>(this)] {
        // Released before the scene is checked, because the lock must go even when the scene
        // closed during the deletion.
        SoftLoading::Unlock(DELETE_LOCK);
        if (!self) {
            return;
        }
        if (Popup* popup = self->deleteWorldConfirmPopup.Get()) {
            popup->Hide();
        }
        self->UpdateWorldList(WorldsModel::WorldModels());
    });
}

void WorldManagerScene::CreateNewWorld()
{
    OnCreateWorld.Raise();
}

void WorldManagerScene::Go()
{
    WorldItem* item = selectingItem.Get();
    if (!item || !item->worldModel) {
        return;
    }
    // A shared copy of the model, kept by the popup's callback, so the world stays valid even if
    // the list is rebuilt before the player answers.
    const WorldPtr world = item->worldModel;
    const std::string fixedKey = FIXED_KEY + std::to_string(world->Id);
    // The question is asked only if the remote switch is on, the world has a nonzero version and a
    // data address, and its own key is not 1; world 42 uses "world_fixed_42". Without a popup to
    // ask with, the world opens directly.
    const bool mayNeedFix = RemoteConfigLoader::GetBool("migration_fix") &&
                            world->serializeVersion != 0 && Prefs::GetInt(fixedKey, 0) != 1 &&
                            !world->DataUrl.empty();
    const Ref<ConfirmPopup> popup = ConfirmPopup::Instance();
    if (!mayNeedFix || !popup) {
        OpenSpecificWorld(world);
        return;
    }
    popup->Show("Warning",
                "We made some mistakes while updating your world to the new version. The tunnels "
                "in your world might have disappeared. Would you like to fix this world?",
                "Not now", "Fix it!", [world](bool fix) {
                    if (fix) {
                        // Opened from its whole-file data, the world is migrated again.
                        world->serializeVersion = 0;
                    }
                    OpenSpecificWorld(world);
                });
}

void WorldManagerScene::OpenSpecificWorld(const WorldPtr& worldModel)
{
    ServiceManager::SetCounterInter();
    // Both ways of opening a world use this same lock owner, so either one holds off the other.
    const LockOwner lock = LockOwner::Type<World>();
    if (LoadingPanel::IsLockingBy(lock)) {
        return; // a world is being opened already
    }
    // A failed load releases the overlay itself; the world's start releases it otherwise.
    LoadingPanel::Show(
        [worldModel] {
            WorldState::LoadWorld(worldModel, [](bool loaded) {
                if (loaded) {
                    // Only a loaded world changes the scene; after a failure the player stays
                    // where they are.
                    SceneManager::Load(MAIN_SCENE);
                }
            });
        },
        lock);
}

void WorldManagerScene::OpenSpecificWorldButWhenAlreadyInAWorld(const WorldPtr& worldModel)
{
    // The open world is marked and committed while it is still the current one; its model is
    // disposed of only after that.
    WorldState::MarkAsDirty();
    WorldState::Commit(false);
    WorldState::Push({});
    if (const WorldPtr& open = WorldState::WorldModelData()) {
        open->Dispose();
    }
    ServiceManager::SetCounterInter();
    const LockOwner lock = LockOwner::Type<World>();
    if (LoadingPanel::IsLockingBy(lock)) {
        return;
    }
    LoadingPanel::Show(
        [worldModel] {
            SceneManager::Load(EMPTY_SCENE);
            // The root outlives the scene change; the wait starts once the empty scene is up.
            GlobalData* root = GlobalData::Instance().Get();
            if (!root) {
                return;
            }
            Commons::WaitNextFrame(*root, [worldModel] {
                GlobalData* root = GlobalData::Instance().Get();
                if (!root) {
                    return;
                }
                // Unscaled time keeps the pause at 0.6 real seconds even if the game's time scale
                // is slowed or stopped.
                Commons::SetTimeoutUnscaledTime(
                    *root,
                    [worldModel] {
                        WorldState::LoadWorld(worldModel, [](bool loaded) {
                            // The previous world's scene has already been replaced by the empty
                            // one, so a failed load must lead somewhere: it goes to Home.
                            SceneManager::Load(loaded ? MAIN_SCENE : HOME_SCENE);
                        });
                    },
                    SWITCH_PAUSE_SECONDS);
            });
        },
        lock);
}

WorldItem* WorldManagerScene::Selected() const
{
    return selectingItem.Get();
}

std::vector<Ref<WorldItem>> WorldManagerScene::Items() const
{
    std::vector<Ref<WorldItem>> items;
    if (SceneObject* container = worldListContainer.Get()) {
        for (int i = 0; i < container->ChildCount(); ++i) {
            SceneObject& child = container->Child(i);
            // Children without a WorldItem are passed over, as are inactive ones, which include
            // the cards a rebuild has just hidden. Empty slots are returned too, so callers must
            // check worldModel.
            if (auto* item = child.GetComponent<WorldItem>(); item && child.ActiveSelf()) {
                items.emplace_back(item);
            }
        }
    }
    return items;
}

} // namespace palomir
