// The wandering visitor of shared worlds.
#pragma once

#include "actors/bots/BotCharacter.h"

namespace palomir {

/// Walks, hops and flies about at random near the world's spawn point or the player, now and
/// then on a mount, and leaves after one to two minutes of game time.
class DumbBot : public BotCharacter {
public:
    static constexpr float SPEED = 6.0f;
    static constexpr float JUMP_FORCE = 2.0f;
    static constexpr float GRAVITY = -19.0f;
    static constexpr int MIN_BUDGET = 100;
    static constexpr int MAX_BUDGET = 29999;
    static constexpr int MIN_FAVOUR_HEIGHT = 20;
    static constexpr int MAX_FAVOUR_HEIGHT = 70;
    /// Closer to the spawn point than this (squared), the bot appears around it.
    static constexpr float NEAR_SPAWN_SQR = 40.0f;
    static constexpr float PLACE_RADIUS = 10.0f;
    static constexpr float MOUNT_CHANCE = 0.1f;

    glm::vec2 movingDirection{0.0f};
    int favourHeight = 50;
    float nextDirectionChangeTime = 0.0f;
    float nextJumpTime = 0.0f;
    bool isFlying = true;

    // --- IMobilityPropertiesProvider ------------------------------------------------------------
    glm::vec3 Velocity() override
    {
        return {movingDirection.x * SPEED, 0.0f, movingDirection.y * SPEED};
    }
    float JumpForce() override { return JUMP_FORCE; }
    float Gravity() override { return GRAVITY; }
    bool IsFlyingByAnything() override { return isFlying; }
    bool AllowAutoJump() override { return true; }

    void DirectionCheck();
    void JumpCheck();
    /// While moving, the height kept in flight drifts by −10 to 9, within 20 to 70.
    void ChangeFavourHeight();
    /// Toggles flying one time in five; stops it where the rules forbid flying.
    void ChangeFlyState();

protected:
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    void InitFakeData();
    void PlaceNearby();
    void MaybeMount();
};

} // namespace palomir
