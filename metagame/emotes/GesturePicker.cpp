/*
 * Fills the picker with one card per emote and plays the chosen emote on the player's character.
 * The constructor makes the object the current picker, which Instance() hands out; OnEnable
 * rebuilds the cards from the dataset and gives each one the picker and its emote through Init.
 * OnUse acts on one emote, and Toggle flips the popup.
 */
#include "metagame/emotes/GesturePicker.h"

#include "actors/animation/CharacterAnimator.h"
#include "actors/player/Player.h"
#include "foundation/root/GlobalData.h"
#include "metagame/emotes/GestureDataset.h"
#include "metagame/emotes/GestureItem.h"
#include "online/services/ServiceManager.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/theme/Popup.h"

namespace palomir {
namespace {

// The static lives inside the function, so it is made on first use and does not depend on the
// order in which globals are set up.
Ref<GesturePicker>& Current()
{
    static Ref<GesturePicker> instance;
    return instance;
}

} // namespace

GesturePicker::GesturePicker()
{
    Current() = Ref<GesturePicker>(*this);
}

Ref<GesturePicker> GesturePicker::Instance()
{
    return Current();
}

void GesturePicker::OnDestroy()
{
    // A picker built later has already taken this place, and the older one must not clear it.
    if (Current().Get() == this) {
        Current().Reset();
    }
}

void GesturePicker::OnEnable()
{
    for (const Ref<GestureItem>& item : gestureItems) {
        if (GestureItem* old = item.Get()) {
            old->Owner().SetActive(false);
            old->Owner().Destroy();
        }
    }
    gestureItems.clear();
    const GlobalData* root = GlobalData::Instance().Get();
    // The old cards are gone by now, so missing data leaves an empty grid, not a stale one.
    if (!root || !root->gestureDataset || !gestureItemTemplate) {
        return;
    }
    for (const auto& emote : root->gestureDataset->gestureDataList) {
        const Ref<GestureItem> item = gestureItemTemplate(container);
        if (GestureItem* made = item.Get()) {
            made->Init(*this, *emote);
            gestureItems.push_back(item);
        }
    }
}

void GesturePicker::OnUse(GestureData& gestureData)
{
    Player* player = Player::Instance();
    if (!player) {
        return;
    }
    // Checked before the ad request and the log, so a refused emote triggers neither and the popup
    // stays open.
    if (player->CurrentMount()) {
        StackedNoticeController::Push(RIDING_NOTICE, NOTICE_SECONDS);
        return;
    }
    ServiceManager::ShowInter({});
    ServiceManager::TryLog("gesture_use", "key", gestureData.gestureName);
    if (CharacterAnimator* animator = player->animator.Get()) {
        animator->Inject(gestureData.clipTransition);
    }
    if (Popup* p = popup.Get()) {
        p->Hide();
    }
}

void GesturePicker::Toggle()
{
    Popup* p = popup.Get();
    if (!p) {
        return;
    }
    if (p->IsShown()) {
        p->Hide();
    } else {
        p->Show();
    }
}

} // namespace palomir
