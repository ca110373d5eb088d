/*
 * Turns the rider's squared speed into gallop, walk or idle clips for the mount and settles, when
 * the component is enabled, whether it may fly. SetSpeed picks the state and CheckAndPlay starts
 * its clip; playingClip remembers what already runs, so repeated calls do not restart it.
 */
#include "actors/mounts/MountModel.h"

#include "actors/animation/CharacterAnimationSet.h"
#include "platform/Animation.h"
#include "storage/world/WorldRule.h"
#include "storage/world/WorldState.h"

namespace palomir {

void MountModel::OnEnable()
{
    if (!WorldState::IsInWorld()) {
        return;
    }
    const WorldRule* rule = WorldState::CurrentRule();
    if (rule && !rule->GetPermission(WorldRuleFlags::FlyPermission, false) && IsFlying()) {
        gravity = GROUNDED_GRAVITY;
    }
}

void MountModel::SetSpeed(float speed)
{
    if (!mountAnim) {
        return;
    }
    if (speed > MOVING) {
        idleTime = IDLE_REPEAT;
        CheckAndPlay(speed > RUN_SPEED ? AnimationType::Run : AnimationType::Walk);
        return;
    }
    // The counter starts full and movement refills it, so the first still call requests idle at
    // once; the next 100 only count.
    if (idleTime < IDLE_REPEAT) {
        ++idleTime;
        return;
    }
    CheckAndPlay(AnimationType::Idle);
    idleTime = 0;
}

void MountModel::CheckAndPlay(AnimationType type)
{
    const CharacterAnimationSet* sets[] = {mountAnim.get()};
    const auto clips = CharacterAnimationSet::GetAnimation(type, sets);
    // A set without the state keeps what plays.
    if (clips.empty() || !clips.front() || clips.front().clip == playingClip) {
        return;
    }
    playingClip = clips.front().clip;
    if (ClipPlayer* player = clipPlayer.Get()) {
        ClipState& state = player->Play(playingClip, FADE_SECONDS);
        state.SetTime(0.0f);
        state.SetSpeed(clips.front().speed);
    }
}

} // namespace palomir
