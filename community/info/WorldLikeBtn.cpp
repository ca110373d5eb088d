/*
 * Changes the like in the world's record at once and tells the server later. Each tap that changes
 * the state restarts a delay; when it runs out, Send compares the record with the state saved at
 * the burst's first tap and makes a request only if they differ. The reply settles that state or
 * puts the record back. ResetBtnState redraws from the record after a tap, after a reply and on a
 * timer.
 */
#include "community/info/WorldLikeBtn.h"

#include "community/info/WorldInfoShow.h"
#include "foundation/commons/Commons.h"
#include "online/net/DataCenter.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "ui/loading/SoftLoading.h"

namespace palomir {
namespace {
constexpr int API_VERSION = 1;
} // namespace

void WorldLikeBtn::OnStart()
{
    Commons::SetIntervalUnscaledTime(
        *this,
        [self = Ref<WorldLikeBtn>(this)] {
            if (self) {
                self->ResetBtnState();
            }
        },
        REFRESH_SECONDS);
    ResetBtnState();
}

void WorldLikeBtn::ResetBtnState()
{
    const auto& world = WorldState::WorldModelData();
    // A player does not like their own world.
    const bool offered = world && !world->IsMine();
    const bool liked = world && world->IsLiked;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (SceneObject* o = buttons[i].Get()) {
            o->SetActive(offered && (i == 1) == liked);
        }
    }
}

void WorldLikeBtn::SetLikeState(bool isLiked)
{
    // A copy of the pointer, so that the delayed send keeps the record of the world that was
    // tapped.
    const auto world = WorldState::WorldModelData();
    if (!world || world->IsLiked == isLiked) {
        return;
    }
    SoftLoading::Push("Requesting server...", Random::Global().Range(0.5f, 1.0f));
    // Saved at the first tap of a burst only. Like then unlike leaves it false, so Send finds
    // nothing to tell; saving it again at the second tap would store true, which the server never
    // had.
    if (!hasPending) {
        confirmedLiked = world->IsLiked;
        hasPending = true;
    }
    world->IsLiked = isLiked;
    world->LikeCount += isLiked ? 1 : -1;
    ResetBtnState();
    // Taps at 0 s and 1 s make one send, at 2.5 s.
    Routines::Stop(delayLike);
    delayLike = Commons::SetTimeoutScaledTime(
        *this,
        [self = Ref<WorldLikeBtn>(this), world] {
            if (self) {
                self->Send(world);
            }
        },
        SEND_DELAY_SECONDS);
}

void WorldLikeBtn::Send(std::shared_ptr<WorldModel> world)
{
    // Cleared first, so that the next tap starts a new burst and the callback can tell that newer
    // taps are waiting.
    hasPending = false;
    const bool wanted = world->IsLiked;
    if (wanted == confirmedLiked) {
        return; // tapped back to where the server is: nothing changed
    }
    Component* root = DataCenter::PersistentOwner();
    if (!root) {
        return;
    }
    auto form = std::make_shared<RequestFormData>();
    form->uri =
        std::string("/worlds/") + (wanted ? "like" : "unlike") + "/" + std::to_string(world->Id);
    form->method = "put";
    form->callback = [self = Ref<WorldLikeBtn>(this), world,
                      wanted](const RequestFormData::Reply& reply) {
        WorldLikeBtn* button = self.Get();
        if (reply.status == 200) {
            const int step = wanted ? 1 : -1;
            Prefs::SetInt(WorldInfoShow::LIKED_COUNT_KEY,
                          Prefs::GetInt(WorldInfoShow::LIKED_COUNT_KEY) + step);
            if (button) {
                button->confirmedLiked = wanted;
            }
        } else {
            Log::Warning("Liking the world failed: {}", reply.error);
            // The world goes back to what the server has, unless newer taps are pending.
            if (world->IsLiked == wanted && !(button && button->hasPending)) {
                // A refused like that took the count from 10 to 11 takes it back to 10.
                world->IsLiked = !wanted;
                world->LikeCount += wanted ? -1 : 1;
            }
        }
        if (button) {
            button->ResetBtnState();
        }
    };
    DataCenter::CommonRequest(*root, form, API_VERSION);
}

} // namespace palomir
