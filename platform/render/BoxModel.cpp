/*
 * Turns box descriptions into scene objects with meshes. Instantiate walks the parts in order and
 * hangs each object under the root or a part already made; PartMesh gathers a part's boxes through
 * AddBox into one mesh. Vertices are stored relative to the part's pivot and the object is placed
 * at that pivot, so turning the object swings its boxes about it.
 */
#include "platform/render/BoxModel.h"

#include "platform/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace palomir {

namespace {

struct FaceFrame {
    glm::vec3 normal;
    glm::vec3 right;
    glm::vec3 up;
};

// The world's face order, each with the directions of u and v as seen from outside.
constexpr std::array<FaceFrame, 6> FACES{{
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
}};

glm::u8vec4 ToBytes(glm::vec4 c)
{
    // The conversion drops the fraction, so 0.5 is added to round: 0.5 becomes 127.5, then 128.
    return glm::u8vec4(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void AddBox(const ModelBox& box, glm::vec3 pivot, float unit, glm::vec2 skin,
            std::vector<StandardVertex>& vertices, std::vector<uint32_t>& indices)
{
    // An origin of (-4, 12, -2), size (8, 12, 4), pivot (0, 12, 0) and no inflation give lo (-4,
    // 0, -2), hi (4, 12, 2), centre (0, 6, 0) and half (4, 6, 2).
    const glm::vec3 lo = box.origin - box.inflate - pivot;
    const glm::vec3 hi = box.origin + box.size + box.inflate - pivot;
    const glm::vec3 centre = (lo + hi) * 0.5f;
    const glm::vec3 half = (hi - lo) * 0.5f;
    const glm::u8vec4 colour = ToBytes(box.color);
    // Clockwise from the bottom left as seen from outside; the index order below relies on it.
    const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (size_t f = 0; f < FACES.size(); ++f) {
        const FaceFrame& frame = FACES[f];
        const FaceTexels& texels = box.faces[f];
        // Faces share no vertices, as their normals and texels differ, so a box takes 24 vertices
        // and 36 indices.
        const auto base = static_cast<uint32_t>(vertices.size());
        for (const glm::vec2& c : corners) {
            const glm::vec3 local =
                frame.normal + frame.right * (c.x * 2.0f - 1.0f) + frame.up * (c.y * 2.0f - 1.0f);
            const glm::vec2 texel = glm::mix(texels.from, texels.to, c);
            vertices.push_back(
                {(centre + local * half) * unit, frame.normal, colour, texel / skin});
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
            indices.push_back(base + i);
        }
    }
}

} // namespace

std::shared_ptr<Mesh> BoxModel::PartMesh(const BoxModelData& model, const ModelPart& part)
{
    std::vector<StandardVertex> vertices;
    std::vector<uint32_t> indices;
    // Keeps a zero skin size from causing a division by zero in AddBox.
    const glm::vec2 skin = glm::max(glm::vec2(model.skinSize), glm::vec2(1.0f));
    for (const ModelBox& box : part.boxes) {
        AddBox(box, part.pivot, model.unit, skin, vertices, indices);
    }
    auto mesh = Mesh::Create();
    mesh->SetVertices(vertices);
    mesh->SetIndices(indices);
    return mesh;
}

Ref<SceneObject> BoxModel::Instantiate(const BoxModelData& model, std::shared_ptr<Material> skin,
                                       Ref<SceneObject> parent, std::string name)
{
    const Ref<SceneObject> root = SceneObject::Create(std::move(name), parent);
    std::vector<Ref<SceneObject>> made;
    made.reserve(model.parts.size());
    for (size_t i = 0; i < model.parts.size(); ++i) {
        const ModelPart& part = model.parts[i];
        int above = part.parent;
        // made[above] has to exist already, so a part cannot hang from itself or from a later one.
        if (above >= static_cast<int>(i)) {
            Log::Warning("Model part \"{}\" names a parent that does not come before it",
                         part.name);
            above = -1;
        }
        const bool underRoot = above < 0;
        const glm::vec3 parentPivot = underRoot ? glm::vec3(0.0f) : model.parts[above].pivot;
        const Ref<SceneObject> holder = underRoot ? root : made[above];
        made.push_back(SceneObject::Create(part.name, holder, [&](SceneObject& o) {
            Transform& t = o.GetTransform();
            // Pivots are in model space, but this position is relative to the parent: a pivot
            // height of 12 under one of 24, at 1/16 unit, gives -0.75.
            t.SetLocalPosition((part.pivot - parentPivot) * model.unit);
            t.SetLocalEulerAngles(part.rotation);
            // A part without boxes still gets its object and can serve as a joint for others.
            if (!part.boxes.empty()) {
                auto& renderer = o.AddComponent<MeshRenderer>();
                renderer.mesh = PartMesh(model, part);
                renderer.materials = {skin};
            }
        }));
    }
    return root;
}

} // namespace palomir
