// The cells around a character whose boxes it may touch.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace palomir {

/// Candidate cells for a character's box pool, nearest first: the ten cells next to its feet
/// and head, then every cell of the width × width columns from one below its feet to `height`
/// above, inside the world's height, each once.
class NearbyBlocks {
public:
    static std::vector<glm::ivec3> Collect(glm::ivec3 pos, int width, int height, int chunkHeight);
};

} // namespace palomir
