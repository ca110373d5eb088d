// The notes that rise from sound blocks as they play.
#pragma once

#include <glm/glm.hpp>

namespace palomir {

/// A small pool of note icons in the world, made as they are first needed in a scene.
/// Main thread only.
class NoteBubbles {
public:
    static constexpr float RISE = 1.0f;
    static constexpr float SECONDS = 0.5f;

    /// Makes the current scene's pool, unless it has one. A world makes it as it starts, so the
    /// first notes cost nothing.
    static void Prepare();

    /// A note that rises `RISE` from `from` over `SECONDS`, slowing as it goes.
    static void Raise(glm::vec3 from);
};

} // namespace palomir
