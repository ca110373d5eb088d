/*
 * Rebuilds a mesh of weather columns as the camera moves. Each physics step compares the camera
 * with `playerPosistion`, the spot of the last build; past the limit it asks the source given to
 * SetData for fresh matrices, stores them in `indice`, and DrawNewMesh bakes them into one mesh.
 * SetData has to come before the first rebuild, for without a source the list is empty.
 */
#include "blocklogic/weather/ChunkVisualObject.h"

#include "actors/camera/CameraSystem.h"
#include "platform/Jobs.h"
#include "platform/Render.h"

#include <algorithm>
#include <cmath>

namespace palomir {

namespace {

/// How far sideways the camera may move before the field is built again, squared.
constexpr float REBUILD_SQR_DISTANCE = 3.0f;

} // namespace

glm::vec3 ChunkVisualObject::CameraPosition()
{
    if (CameraSystem* cameras = CameraSystem::Instance()) {
        if (Camera* camera = cameras->CurrentCam()) {
            return camera->GetTransform().Position();
        }
    }
    if (Camera* camera = Camera::Main()) {
        return camera->GetTransform().Position();
    }
    return glm::vec3(0.0f);
}

void ChunkVisualObject::OnPhysicsStep()
{
    const glm::vec3 p = CameraPosition();
    // Height is left out, so climbing or falling alone never triggers a rebuild.
    const float dx = p.x - playerPosistion.x;
    const float dz = p.z - playerPosistion.z;
    if (dx * dx + dz * dz <= REBUILD_SQR_DISTANCE) {
        return;
    }
    // Moved only on a rebuild, so many small steps add up until they pass the limit.
    playerPosistion = p;
    // A lower graphics quality thins the fall: the copies cover a disc of that share of the area.
    const float share = std::clamp(Renderer::Settings().particleShare, 0.0f, 1.0f);
    // The root makes the share one of area: a share of 0.25 halves the radius, 20 to 10.
    const float radius = mesh.sqrRenderDistance * std::sqrt(share);
    indice = GetInstanceData ? GetInstanceData(radius) : std::vector<glm::mat4>{};
    DrawNewMesh();
}

void ChunkVisualObject::DrawNewMesh()
{
    currentMesh.reset();
    const size_t copies = indice.size();
    const std::vector<glm::vec3>& templateVertices = mesh.vertices;
    const std::vector<glm::vec2>& templateUvs = mesh.uvs;
    const std::vector<uint32_t>& templateTriangles = mesh.triangles;
    const size_t perCopy = templateVertices.size();
    std::vector<StandardVertex> vertices(copies * perCopy);
    std::vector<uint32_t> triangles(copies * templateTriangles.size());
    JobHandle job = Jobs::Schedule([&] {
        for (size_t n = 0; n < copies; ++n) {
            const glm::mat4& m = indice[n];
            for (size_t v = 0; v < perCopy; ++v) {
                StandardVertex& out = vertices[n * perCopy + v];
                out.position = glm::vec3(m * glm::vec4(templateVertices[v], 1.0f));
                out.uv = v < templateUvs.size() ? templateUvs[v] : glm::vec2(0.0f);
            }
            for (size_t t = 0; t < templateTriangles.size(); ++t) {
                // Each copy's indices are shifted past the vertices before it: with 4 per copy,
                // triangle 0, 2, 3 of copy 2 becomes 8, 10, 11.
                triangles[n * templateTriangles.size() + t] =
                    static_cast<uint32_t>(n * perCopy) + templateTriangles[t];
            }
        }
    });
    job.Complete();
    currentMesh = Mesh::Create();
    currentMesh->SetVertices(vertices);
    currentMesh->SetIndices(triangles);
    if (meshFilter) {
        meshFilter->mesh = currentMesh;
    }
}

} // namespace palomir
