// The fish of an aquarium.
#pragma once

#include "foundation/commons/Commons.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

#include <glm/vec3.hpp>

#include <vector>

namespace palomir {

/// Every 1 to 5 s of game time one fish, picked at random, swims to a random point of the water
/// and levels out when it gets there. Main thread only.
class FishTankBehaviour : public Component {
public:
    /// Seconds between moves: this, give or take the deviation.
    static constexpr float MOVE_INTERVAL = 3.0f;
    static constexpr float MOVE_DEVIATION = 2.0f;
    /// Seconds a swim takes for each unit of distance.
    static constexpr float SECONDS_PER_UNIT = 1.2f;
    static constexpr float TURN_SECONDS = 0.2f;
    static constexpr float LEVEL_SECONDS = 0.5f;
    /// The water the fish swim in, in the tank's space.
    static constexpr glm::vec3 SWIM_MIN{0.2f, 0.3f, 0.3f};
    static constexpr glm::vec3 SWIM_MAX{0.8f, 0.7f, 0.7f};

    std::vector<Ref<SceneObject>> fishes;

    void FishMove();
    /// Moves started since the tank was enabled; for tests.
    int MoveCount() const { return moveCount; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RoutineHandle moves;
    int moveCount = 0;
};

} // namespace palomir
