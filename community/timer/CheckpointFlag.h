// The flag over the player's current checkpoint.
#pragma once

#include "platform/Scene.h"

#include <glm/vec3.hpp>

namespace palomir {

struct CheckpointProgress;

/// Stands on the saved checkpoint of the world, at its cell's corner one block up, and follows
/// every change of it; at the origin while there is none. Main thread only.
class CheckpointFlag : public Component {
public:
    /// Where the flag stands for a saved checkpoint.
    static glm::vec3 PlaceFor(const CheckpointProgress& checkpoint);

    void Place();

protected:
    void OnStart() override;
};

} // namespace palomir
