// A flying animal: it cruises around a favourite height.
#pragma once

#include "actors/camera/IInteractable.h"
#include "actors/mobs/ChunkBindedMob.h"
#include "actors/movement/IMobilityPropertiesProvider.h"
#include "platform/animation/ClipTransition.h"

#include <glm/vec2.hpp>

#include <memory>

namespace palomir {

class AudioClip;
class NeoMovingModule;

/// Steers its grid movement module at 5 units a second along a heading that drifts or turns
/// at random, and climbs or sinks toward a favourite height that wanders between 10 and 60
/// every 3 s while it is on its way. A tap only uses the held item on it.
class FlyingBrainlessMobBehaviour : public ChunkBindedMob,
                                    public IMobilityPropertiesProvider,
                                    public IInteractable {
public:
    static constexpr float FLYING_HIDE_SQR_DISTANCE = 12000.0f;
    static constexpr float CRUISE_SPEED = 5.0f;
    static constexpr int MIN_HEIGHT = 10;
    static constexpr int MAX_HEIGHT = 60;
    static constexpr float HEIGHT_SLACK = 5.0f;
    static constexpr float CLIMB_SPEED = 10.0f;

    Ref<NeoMovingModule> movingModule;
    int favourHeight = 50;
    /// Loops while it flies.
    ClipTransition fly;
    std::shared_ptr<AudioClip> callSound;

    float HideSqrDistance() const override { return FLYING_HIDE_SQR_DISTANCE; }
    void OnFixedUpdate() override;

    glm::vec3 Velocity() override
    {
        return {movingDirection.x * CRUISE_SPEED, 0.0f, movingDirection.y * CRUISE_SPEED};
    }
    float JumpForce() override { return 0.0f; }
    float Gravity() override { return 0.0f; }
    bool IsFlyingByAnything() override { return true; }
    bool AllowAutoJump() override { return false; }

    void Interact() override;
    void OnHoldOn() override {}

    glm::vec2 MovingDirection() const { return movingDirection; }
    void SetMovingDirection(glm::vec2 d) { movingDirection = d; }
    /// The favourite height's wander: nothing while the heading is zero.
    void ChangeFavourHeight();

protected:
    void OnStart() override;

private:
    void CheckDirection();

    bool readyToFly = false;
    glm::vec2 movingDirection{0.0f};
    double nextDirectionChangeTime = 0.0;
};

} // namespace palomir
