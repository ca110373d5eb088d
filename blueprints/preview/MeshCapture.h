// Still pictures of blueprint meshes.
#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "platform/Image.h"
#include "platform/ui/Sprite.h"

namespace palomir {

class Mesh;

/// Draws a mesh once on the mesh stage and keeps the picture as a plain texture, so it
/// outlives the stage's render target. Main thread only.
class MeshCapture {
public:
    /// The picture of `mesh` at Euler `angle` (degrees), `size` pixels square, framed at unit
    /// scale. With drawing off the image is empty.
    static Image Snapshot(const std::shared_ptr<Mesh>& mesh, glm::vec3 angle, int size);
    /// The same picture as a sprite of the whole texture, filtered smoothly.
    static Sprite SetMesh(const std::shared_ptr<Mesh>& mesh, glm::vec3 angle, int size);
};

} // namespace palomir
