#include "actors/camera/HighLightBlock.h"

#include "platform/Render.h"
#include "voxel/palette/BlockType.h"

namespace palomir {

namespace {

HighLightBlock*& Current()
{
    static HighLightBlock* instance = nullptr;
    return instance;
}

constexpr float GROWTH = 1.05f;
// Edge thickness as a fraction of the box, so that small boxes keep a fine frame.
constexpr float EDGE = 0.03f;
const glm::vec4 FRAME_COLOUR{0.08f, 0.08f, 0.1f, 0.75f};
constexpr glm::vec3 CELL_CENTRE{0.5f, 0.5f, 0.5f};

std::shared_ptr<Material> FrameMaterial()
{
    auto material = Material::Create(Shader::Find("Standard"));
    material->SetColor("uColor", FRAME_COLOUR);
    material->SetFloat("uShading", 0.0f);
    material->State().blend = BlendMode::Alpha;
    material->State().depthWrite = false;
    material->State().queue = RenderQueue::TRANSPARENT;
    return material;
}

} // namespace

HighLightBlock* HighLightBlock::Instance()
{
    return Current();
}

void HighLightBlock::OnCreate()
{
    Current() = this;
    const auto material = FrameMaterial();
    frame = SceneObject::Create("Highlight Frame", Owner());
    // Twelve edges of a unit box: four along each axis.
    for (int axis = 0; axis < 3; ++axis) {
        for (int corner = 0; corner < 4; ++corner) {
            glm::vec3 size{EDGE};
            size[axis] = 1.0f + EDGE;
            glm::vec3 centre{0.0f};
            centre[(axis + 1) % 3] = (corner & 1) ? 0.5f : -0.5f;
            centre[(axis + 2) % 3] = (corner & 2) ? 0.5f : -0.5f;
            SceneObject::Create("Edge", frame, [&](SceneObject& edge) {
                auto& renderer = edge.AddComponent<MeshRenderer>();
                renderer.mesh = Mesh::Box(size, centre);
                renderer.materials = {material};
            });
        }
    }
    frame->SetActive(false);
}

void HighLightBlock::OnDestroy()
{
    if (Current() == this) {
        Current() = nullptr;
    }
}

void HighLightBlock::HighLight(glm::ivec3 cell)
{
    highlightingBlock = nullptr;
    highlightingPosition = cell;
    if (cell == glm::ivec3(0)) {
        frame->SetActive(false);
        return;
    }
    GetTransform().SetPosition(glm::vec3(cell));
    Fit(CELL_CENTRE, glm::vec3(GROWTH), 0);
}

void HighLightBlock::HighLight(glm::ivec3 cell, const BlockType* type, int facing)
{
    HighLight(cell);
    highlightingBlock = type;
    if (cell == glm::ivec3(0) || !type) {
        return;
    }
    HitboxInfo box = HitboxInfo::WholeBlock();
    if (type->highlightHitbox && type->highlightHitbox->IsHaveValue()) {
        box = *type->highlightHitbox;
    } else if (!type->HitboxInfos().empty()) {
        box = type->HitboxInfos().front();
    }
    Fit(box.center, box.halfSize * 2.0f * GROWTH, facing);
}

void HighLightBlock::Fit(glm::vec3 centre, glm::vec3 size, int facing)
{
    Transform& t = frame->GetTransform();
    const glm::quat turn = EulerToQuat({0.0f, 90.0f * static_cast<float>(facing & 3), 0.0f});
    t.SetLocalRotation(turn);
    t.SetLocalPosition(CELL_CENTRE + turn * (centre - CELL_CENTRE));
    t.SetLocalScale(size);
    frame->SetActive(true);
}

} // namespace palomir
