// Chunky figures made of boxes, one scene object a limb, for animation to turn.
#pragma once

#include "platform/Scene.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace palomir {

class Material;
class Mesh;

/// Where a box face takes its picture from the skin: a rectangle in texels from the bottom left.
/// `from` is the corner at the face's bottom left as seen from outside, `to` the opposite one;
/// swapping them mirrors the picture.
struct FaceTexels {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
};

/// One box of a limb, in model units (`BoxModelData::unit` to the world).
struct ModelBox {
    /// The corner with the least x, y and z, in the model's space.
    glm::vec3 origin{0.0f};
    glm::vec3 size{1.0f};
    /// Grows the box on every side, keeping its pictures (hair over a head, a sleeve).
    float inflate = 0.0f;
    /// Faces in the world's order: +z, +x, -z, -x, top, bottom. Seen from outside, u runs to the
    /// right and v up; a top face has +z up, a bottom face -z.
    std::array<FaceTexels, 6> faces{};
    glm::vec4 color{1.0f};
};

/// A limb: boxes that turn together about a pivot, under a parent limb.
struct ModelPart {
    std::string name;
    /// An earlier part, or -1 for one that hangs from the model's root.
    int parent = -1;
    /// In the model's space.
    glm::vec3 pivot{0.0f};
    /// The rest pose, Euler degrees; a parent's rest turn carries its children with it.
    glm::vec3 rotation{0.0f};
    std::vector<ModelBox> boxes;
};

struct BoxModelData {
    std::vector<ModelPart> parts;
    /// The skin's size in texels.
    glm::ivec2 skinSize{64, 64};
    /// World units per model unit.
    float unit = 1.0f / 16.0f;
};

/// Builds box models into the scene.
class BoxModel {
public:
    /// Builds the model under `parent`: a root object, and under it one object a part, named
    /// after the part, placed at its pivot in its rest pose and drawing its boxes with `skin`.
    /// Animation turns and moves the part objects. A part whose parent does not come before it
    /// hangs from the root, with a warning.
    static Ref<SceneObject> Instantiate(const BoxModelData& model, std::shared_ptr<Material> skin,
                                        Ref<SceneObject> parent = {}, std::string name = "Model");
    /// The boxes of one part as a mesh around its pivot, in world units.
    static std::shared_ptr<Mesh> PartMesh(const BoxModelData& model, const ModelPart& part);
};

} // namespace palomir
