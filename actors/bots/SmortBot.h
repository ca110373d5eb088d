// The builder bot.
#pragma once

#include "actors/bots/BotCharacter.h"
#include "platform/Routine.h"

#include <vector>

namespace palomir {

/// A flying bot that plans a winding staircase near the player and builds it block by block,
/// clearing whatever stands in the way. Its edits are real world edits, so only the developers
/// spawn it. When an earlier step of the stair is removed it goes back and rebuilds it; it
/// stops when the plan is built, or when the stair's ground goes.
class SmortBot : public BotCharacter {
public:
    static constexpr float SPEED = 6.0f;
    static constexpr float JUMP_FORCE = 2.0f;
    static constexpr float GRAVITY = -19.0f;
    static constexpr int MIN_BUDGET = 100;
    static constexpr int MAX_BUDGET = 23999;
    /// Steps of a staircase: at least the low bound, at most the high one.
    static constexpr int MIN_STAIR_STEPS = 70;
    static constexpr int MAX_STAIR_STEPS = 104;
    static constexpr int MIN_TOWER_STEPS = 30;
    static constexpr int MAX_TOWER_STEPS = 54;
    static constexpr int MAX_TOWER_HEIGHT = 80;

    /// The cells to fill in order; entry 0 is the ground the plan stands on.
    std::vector<glm::ivec3> blocks;
    glm::vec2 movingDirection{0.0f};
    float destinationY = 0.0f;
    float modY = 1.0f;
    float avoidCollisionModY = 0.0f;
    glm::vec3 deltaMove{0.0f};
    glm::vec3 lastPost{0.0f};
    int buildingBlockIndex = 1;
    uint8_t favouriteBlockId = 8;

    // --- IMobilityPropertiesProvider ------------------------------------------------------------
    glm::vec3 Velocity() override
    {
        return {movingDirection.x * SPEED, 0.0f, movingDirection.y * SPEED};
    }
    float JumpForce() override { return JUMP_FORCE; }
    float Gravity() override { return GRAVITY; }
    bool IsFlyingByAnything() override { return true; }
    bool AllowAutoJump() override { return true; }

    /// Plans a staircase afresh from its first step.
    void PlaningBuild();
    /// A staircase within 20 cells of the player: up, sideways, up, each side turn cycling
    /// left, right, forward, back unless a one-in-ten draw picks another.
    void BuildSpiral();
    /// A tower going mostly straight up, to a height of 80 at most.
    void BuildTower();
    /// Hovering past the next cell along the plan, `modY` above it.
    glm::vec3 GetIdealPosition() const;
    void CheckStuck();
    /// The building has stopped for good: the plan is built or its ground is gone.
    bool IsDone() const { return done; }

    /// One pass of building the next cell, as the behaviour loop runs it.
    Routine PlaceInPlan();

protected:
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    void InitFakeData();
    /// The ground of a column: the cell below its first air cell from height 2 up.
    glm::ivec3 GroundOf(int x, int z) const;
    glm::ivec3 PlanStart() const;
    bool HasPlan() const { return !blocks.empty(); }
    Routine BehaviourLoop();
    Routine MoveTo();
    void Edit(glm::ivec3 cell, int id);

    bool done = false;
};

} // namespace palomir
