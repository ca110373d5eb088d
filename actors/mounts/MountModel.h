// A creature the player rides.
#pragma once

#include "foundation/root/AnimationType.h"
#include "platform/Scene.h"

#include <memory>
#include <string>

namespace palomir {

class AnimationClip;
class CharacterAnimationSet;
class ClipPlayer;

/// The ridden copy of a mount: where the rider sits, how it moves and its own clips. A
/// `gravity` of 0 makes a flying mount, below 0 a ground mount; in a world whose rules forbid
/// flying a flying mount is ridden as a ground mount.
class MountModel : public Component {
public:
    /// The gravity a flying mount takes where flying is forbidden.
    static constexpr float GROUNDED_GRAVITY = -14.0f;
    /// Rider speeds (squared) above this gallop.
    static constexpr float RUN_SPEED = 26.0f;
    static constexpr float MOVING = 0.001f;
    /// Still calls between two idle requests.
    static constexpr int IDLE_REPEAT = 100;
    static constexpr float FADE_SECONDS = 0.1f;

    /// The mount's text key in the mount catalogue.
    std::string mountID;
    /// The rider's body is attached here.
    Ref<SceneObject> seat;
    float gravity = -1.0f;
    /// The rider's walking speed is multiplied by this.
    float speedMultiplier = 1.0f;
    /// How far the mount's body reaches out across from below the seat, in world units: a view
    /// nearer the rider than this would look out of the mount's inside.
    float reach = 0.0f;
    /// The rider's clips while mounted: the seated pose for standing, walking, running, jumping.
    std::shared_ptr<const CharacterAnimationSet> playerAnimOverride;
    /// The mount's own idle, walk and run.
    std::shared_ptr<const CharacterAnimationSet> mountAnim;
    Ref<ClipPlayer> clipPlayer;

    bool IsFlying() const { return gravity == 0.0f; }
    /// The rider's squared speed, every physics step: gallop, walk, or idle now and then.
    void SetSpeed(float speed);
    /// Plays the mount's first clip for a state, unless it plays already.
    void CheckAndPlay(AnimationType type);
    const std::shared_ptr<AnimationClip>& PlayingClip() const { return playingClip; }

protected:
    void OnEnable() override;

private:
    int idleTime = IDLE_REPEAT;
    std::shared_ptr<AnimationClip> playingClip;
};

} // namespace palomir
