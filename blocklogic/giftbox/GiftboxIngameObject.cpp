/*
 * Drives one opening clip so that a gift box's lid matches its claim. OnEnable waits for the cell,
 * freezes the clip, poses it through SetInitState and only then subscribes to claims; a claim
 * later sets the same clip running, and OnDisable ends the subscription.
 */
#include "blocklogic/giftbox/GiftboxIngameObject.h"

#include "blocklogic/giftbox/Giftbox.h"
#include "foundation/commons/Commons.h"
#include "platform/Animation.h"

namespace palomir {

// Starts the clip on the first call and returns that same playback afterwards, so even the const
// getters may start it. Null without a player or a clip.
ClipState* GiftboxIngameObject::State() const
{
    if (ClipState* playing = opening.Get()) {
        return playing;
    }
    ClipPlayer* player = animation.Get();
    if (!player || !openClip) {
        return nullptr;
    }
    ClipState& state = player->Play(openClip);
    opening = Ref<ClipState>(state);
    return &state;
}

void GiftboxIngameObject::OnEnable()
{
    // The cell is set after the object is instantiated, and the claim lookup in SetInitState
    // depends on it.
    Commons::WaitUntil(
        *this, [this] { return position != glm::ivec3(0); },
        [this] {
            if (ClipState* state = State()) {
                state->SetSpeed(0.0f);
            }
            SetInitState();
            receiving =
                Giftbox::OnReceive().Subscribe(*this, [this](glm::ivec3 pos) { OnReceive(pos); });
        });
}

void GiftboxIngameObject::OnDisable()
{
    if (receiving) {
        Giftbox::OnReceive().Unsubscribe(receiving);
        receiving = {};
    }
}

void GiftboxIngameObject::SetInitState()
{
    ClipState* state = State();
    if (!state) {
        return;
    }
    const float length = openClip->Length();
    if (Giftbox::CanReceive(position)) {
        // For a 2 s clip, closed rests paused at 0.02 s, while open starts at 1.98 s and plays out
        // the remainder.
        state->SetTime(CLOSED_TIME * length);
        state->SetSpeed(0.0f);
    } else {
        state->SetTime(OPEN_TIME * length);
        state->SetSpeed(1.0f);
    }
    if (ClipPlayer* player = animation.Get()) {
        player->ApplyPose();
    }
}

void GiftboxIngameObject::OnReceive(glm::ivec3 pos)
{
    // Claims of other boxes arrive here too; the cell is compared once the delay ends, against the
    // position held then.
    Commons::SetTimeoutScaledTime(
        *this,
        [this, pos] {
            if (pos != position) {
                return;
            }
            if (ClipState* state = State()) {
                state->SetSpeed(1.0f);
            }
        },
        OPEN_DELAY);
}

float GiftboxIngameObject::OpenedShare() const
{
    ClipState* state = State();
    return state ? state->NormalizedTime() : 0.0f;
}

float GiftboxIngameObject::Speed() const
{
    ClipState* state = State();
    return state ? state->Speed() : 0.0f;
}

} // namespace palomir
