// Builds the open world's player: body, figure, movement, camera rig and touch area.
#pragma once

#include <glm/vec3.hpp>

#include "platform/Scene.h"

namespace palomir {

struct BoxModelData;

/// The player's objects as the open world scene makes them.
class PlayerBuilder {
public:
    /// Character height and radius: the figure stands inside this capsule.
    static constexpr float HEIGHT = 1.8f;
    static constexpr float RADIUS = 0.3f;

    /// Makes the player standing at `spawn`, its camera rig and its touch area; answers the
    /// player's object, which the world streams around.
    static Ref<SceneObject> Build(glm::vec3 spawn);
    /// The chunky figure: a big head with a face, a body, two arms and two legs, its origin at
    /// the feet.
    static BoxModelData Figure();
};

} // namespace palomir
