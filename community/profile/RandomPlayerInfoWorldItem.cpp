/*
 * Fills a row with a world's name, shortened counts and picture, and opens that world on request.
 * Init stores the model, and both the delayed picture request and the visit return early without
 * one, so Init has to come first. A visit either opens the world directly or, from inside a world
 * scene, waits for the answer to a confirmation.
 */
#include "community/profile/RandomPlayerInfoWorldItem.h"

#include "community/gallery/ComunityWorldController.h"
#include "foundation/commons/Commons.h"
#include "foundation/math/StringFormaterCommon.h"
#include "platform/Ui.h"
#include "storage/home/WorldManagerScene.h"
#include "storage/home/WorldPictures.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/GlobalUI.h"

namespace palomir {
namespace {

constexpr const char* WORLD_SCENE = "Main";

void CloseAllPopups()
{
    if (GlobalUI* popups = GlobalUI::Instance().Get()) {
        popups->CloseAllPopup();
    }
}

} // namespace

void RandomPlayerInfoWorldItem::Init(std::shared_ptr<WorldModel> world)
{
    // The move empties `world`, so everything below reads the member instead.
    model = std::move(world);
    if (UiText* t = nameText.Get()) {
        t->SetText(model->Name);
    }
    if (UiText* t = visitText.Get()) {
        t->SetText(StringFormaterCommon::ToKMB(model->VisitedCount));
    }
    if (UiText* t = likeText.Get()) {
        t->SetText(StringFormaterCommon::ToKMB(model->LikeCount));
    }
    if (UiImage* image = thumbnail.Get()) {
        // The picture's object stays inactive until a sprite arrives, so the row shows no picture
        // if none does.
        image->Owner().SetActive(false);
        Commons::SetTimeoutUnscaledTime(
            *this,
            [self = Ref<RandomPlayerInfoWorldItem>(this)] {
                // The row may be gone when the delay ends, which is why the callback holds a Ref
                // and resolves it only now.
                RandomPlayerInfoWorldItem* row = self.Get();
                if (!row || !row->model) {
                    return;
                }
                // The inner callback holds the thumbnail's Ref alone, because the picture can
                // arrive after the row has gone.
                WorldPictures::RequestThumbnail(*row, *row->model,
                                                [picture = row->thumbnail](const Sprite& shown) {
                                                    if (UiImage* p = picture.Get()) {
                                                        p->SetSprite(shown);
                                                        p->Owner().SetActive(true);
                                                    }
                                                });
            },
            THUMBNAIL_DELAY_SECONDS);
    }
}

void RandomPlayerInfoWorldItem::VisitSpecificWorld()
{
    // This copy shares ownership with the confirmation's callback, so the world outlives the row
    // or a later Init while the player decides.
    const std::shared_ptr<WorldModel> world = model;
    if (!world) {
        return;
    }
    // The current world stays set after leaving it, so only the world scene counts as inside.
    const bool inWorld = WorldState::IsInWorld() && SceneManager::Current() == WORLD_SCENE;
    if (!inWorld) {
        WorldManagerScene::OpenSpecificWorld(world);
        ComunityWorldController::AddWorldToRecent(world->Id);
        CloseAllPopups();
        return;
    }
    ConfirmPopup* confirm = ConfirmPopup::Instance().Get();
    // With no popup to ask through, the visit is dropped and the player stays in the current
    // world.
    if (!confirm) {
        return;
    }
    confirm->Show("Visit World", "Exit current world to visit this world?", "Cancel", "Visit",
                  [world](bool visit) {
                      if (!visit) {
                          return;
                      }
                      CloseAllPopups();
                      WorldManagerScene::OpenSpecificWorldButWhenAlreadyInAWorld(world);
                      ComunityWorldController::AddWorldToRecent(world->Id);
                  });
}

} // namespace palomir
