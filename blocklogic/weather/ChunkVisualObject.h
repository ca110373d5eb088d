// Falling rain or snow: one combined mesh of columns standing on the surface around the camera.
#pragma once

#include "platform/Scene.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace palomir {

class Material;
class Mesh;
class MeshRenderer;

/// The template of one particle column, in cells: copies are stretched 50 high.
struct ParticleColumn {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> triangles;
    /// A radius in blocks, despite its name: copies stand within it of the camera.
    float sqrRenderDistance = 20.0f;
};

/// A copy of `mesh` stands on every surface column near the camera, stretched high, so the
/// fall stops at roofs. The combined mesh is built again whenever the camera has moved more than
/// √3 blocks sideways. Its object stands at the world origin: the mesh is in world coordinates.
class ChunkVisualObject : public Component {
public:
    using InstanceSource = std::function<std::vector<glm::mat4>(float)>;

    /// One column's template; its vertices and uvs are copied into every copy.
    ParticleColumn mesh;
    glm::vec3 playerPosistion{0.0f};
    std::vector<glm::mat4> indice;
    MeshRenderer* meshFilter = nullptr;
    std::shared_ptr<Mesh> currentMesh;

    void SetData(InstanceSource source) { GetInstanceData = std::move(source); }
    /// Rebuilds the combined mesh from `indice`.
    void DrawNewMesh();
    /// The camera's position this step, else the origin.
    static glm::vec3 CameraPosition();

protected:
    void OnPhysicsStep() override;

private:
    InstanceSource GetInstanceData;
};

} // namespace palomir
