/*
 * Fills one cell of the gallery's grid from a world model and reports clicks back to the gallery.
 * Init sets the texts, badge and tags at once, but leaves the picture to a timer and then to the
 * picture cache's reply. OnClick passes on the model that Init stored, so Init has to come first.
 * Widgets are looked up through their refs before use, and a missing one is skipped.
 */
#include "community/gallery/ComunityWorldItem.h"

#include "community/gallery/ComunityWorldController.h"
#include "foundation/commons/Commons.h"
#include "foundation/math/StringFormaterCommon.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/player/PlayerGlobalInfo.h"
#include "platform/Log.h"
#include "platform/Ui.h"
#include "storage/home/WorldPictures.h"
#include "storage/worlds/WorldModel.h"

namespace palomir {

void ComunityWorldItem::Init(std::shared_ptr<WorldModel> world, ComunityWorldController& owner)
{
    model = std::move(world);
    controller = Ref<ComunityWorldController>(owner);
    if (UiText* t = nameText.Get()) {
        t->SetText(model->Name);
    }
    if (UiText* t = likeText.Get()) {
        t->SetText(StringFormaterCommon::ToKMB(model->LikeCount));
    }
    // The picture object stays hidden until a sprite arrives, so no blank or earlier picture
    // shows. Stopping the old timer keeps a repeated Init from leaving two requests pending.
    if (UiImage* image = thumbnail.Get()) {
        image->Owner().SetActive(false);
        Routines::Stop(thumbnailTimer);
        thumbnailTimer = Commons::SetTimeoutUnscaledTime(
            *this,
            [self = Ref<ComunityWorldItem>(this)] {
                // The cell may be gone by the time the delay ends, so it is looked up again here.
                ComunityWorldItem* cell = self.Get();
                if (!cell || !cell->model) {
                    return;
                }
                WorldPictures::RequestThumbnail(*cell, *cell->model,
                                                [picture = cell->thumbnail](const Sprite& shown) {
                                                    if (UiImage* p = picture.Get()) {
                                                        p->SetSprite(shown);
                                                        p->Owner().SetActive(true);
                                                    }
                                                });
            },
            THUMBNAIL_DELAY_SECONDS);
    }
    if (SceneObject* o = ownerButtons.Get()) {
        o->SetActive(model->OwnerId == PlayerGlobalInfo::PlayerId());
    }
    if (UiText* badge = accessBadge.Get()) {
        const int setting = static_cast<int>(model->WorldSetting);
        // Settings 0 to 2 index the icons; any other value, or a slot without an icon, leaves the
        // badge's text as it was.
        if (setting >= 0 && setting < ACCESS_KINDS && accessIcons[setting]) {
            badge->SetText(accessIcons[setting]);
        } else {
            Log::Warning("Error in setting world setting tag: no badge for setting {}", setting);
        }
    }
    // With a remote version of 8, a world of version 7 is tagged and one of version 8 is not.
    if (outdatedTag && betaTag) {
        outdatedTag->SetActive(model->serializeVersion <
                               RemoteConfigLoader::GetLong("current_serialize_version"));
        betaTag->SetActive(false);
    }
}

void ComunityWorldItem::OnClick()
{
    if (ComunityWorldController* owner = controller.Get()) {
        owner->OnWorldItemClicked(model);
    }
}

void ComunityWorldItem::OnDestroy()
{
    // Destroying this component ends its timers and lets the picture cache drop it as a holder.
    Routines::Stop(thumbnailTimer);
}

} // namespace palomir
