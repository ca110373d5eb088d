// The visiting visitor of shared worlds.
#pragma once

#include "actors/bots/BotCharacter.h"
#include "platform/Routine.h"

#include <optional>

namespace palomir {

/// Travels between the world's points of interest (around the spawn point, and where the world
/// has been built on) until it has seen most of them or decides to leave.
class ChillingBot : public BotCharacter {
public:
    static constexpr float SPEED = 7.5f;
    static constexpr float JUMP_FORCE = 2.0f;
    static constexpr float GRAVITY = -19.0f;
    static constexpr int MIN_BUDGET = 100;
    static constexpr int MAX_BUDGET = 14999;
    /// Points around the spawn point, planned before the built-on places.
    static constexpr int SPAWN_POINTS = 10;
    /// A stored chunk with this many counted edits or fewer adds no point.
    static constexpr int MIN_HEAT = 30;

    glm::vec2 movingDirection{0.0f};
    bool isFlying = false;
    float minSqrDistance = 12.0f;
    std::vector<int> visitedIndex;
    float destinationY = 0.0f;
    float avoidCollisionModY = 0.0f;
    glm::vec3 deltaMove{0.0f};
    glm::vec3 lastPost{0.0f};
    int visitingPointIndex = 0;

    // --- IMobilityPropertiesProvider ------------------------------------------------------------
    glm::vec3 Velocity() override
    {
        return {movingDirection.x * SPEED, 0.0f, movingDirection.y * SPEED};
    }
    float JumpForce() override { return JUMP_FORCE; }
    float Gravity() override { return GRAVITY; }
    bool IsFlyingByAnything() override { return isFlying; }
    bool AllowAutoJump() override { return true; }

    /// The shared points of the open world, planned when missing or empty.
    static const std::vector<glm::vec3>& VisitPoints();
    /// The point at `index` modulo their number.
    static glm::vec3 GetVisitPoint(int index);
    /// Plans the points again from the world's spawn point and the heat map of its edits.
    static void PlaningVisitPoint();
    /// Forgets the points: opening a world does, so the next bot plans that world's.
    static void DropVisitPoints();
    /// The point nearest `pos` that is farther than √`minSqrDistance` and not ignored; 0 when
    /// there is none.
    static int FindNearestVisitPoint(glm::vec3 pos, float minSqrDistance,
                                     const std::vector<int>& ignoreIndex);

    /// Heads for a point; may leave, or toggle flying.
    void ChangeVisitngPoint(int index);
    void ChangeToRandomPoint();
    void ChangeToNearestPoint();
    glm::vec3 GetIdealPosition() const;
    /// Every half second: raises its goal while it makes no headway, and flies out of it.
    void CheckStuck();

protected:
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    void InitFakeData();
    Routine ChangePoint();
    Routine BehaviourLoop();
    Routine MoveTo();
    void Leave();

    bool leaving = false;
    static std::optional<std::vector<glm::vec3>> needToVisitPoint;
};

} // namespace palomir
