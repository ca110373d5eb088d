/*
 * Frames the targeted cell and shows how far its breaking has come. OnCreate builds one hidden
 * frame with the crack box as its child, and later calls only move, scale, show or retexture these
 * two. HighLight chooses a box and Fit places the frame on it, while SetCrack separately picks the
 * picture on the crack box, which follows the frame as its child. OnCreate has to run before
 * HighLight, because Fit works directly on the frame.
 */
#include "actors/camera/HighLightBlock.h"

#include "platform/Image.h"
#include "platform/Render.h"

#include "voxel/palette/BlockType.h"
#include <algorithm>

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
/// The cracks sit just outside the block's faces, so they never fight them for depth.
constexpr float CRACK_GROWTH = 1.004f;
constexpr int CRACK_PIXELS = 16;
constexpr int CRACK_STROKES = 9;
const glm::u8vec4 CRACK_COLOUR{28, 20, 14, 200};

/// One picture a stage: each stage draws more and longer strokes of a random walk from the
/// middle, the same walk every run.
const std::vector<std::shared_ptr<Texture>>& CrackTextures()
{
    static const std::vector<std::shared_ptr<Texture>> textures = [] {
        std::vector<std::shared_ptr<Texture>> out;
        uint32_t seed = 0x5eedu;
        auto next = [&seed](int range) {
            // Unsigned arithmetic wraps by definition. The result is taken from the upper bits,
            // because the low bits of such a generator repeat in short cycles.
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int>((seed >> 16) % static_cast<uint32_t>(range));
        };
        // The strokes are walked once; a stage shows a share of each.
        std::vector<std::vector<glm::ivec2>> strokes(CRACK_STROKES);
        for (auto& stroke : strokes) {
            glm::ivec2 p{CRACK_PIXELS / 2 - 1 + next(3), CRACK_PIXELS / 2 - 1 + next(3)};
            const glm::ivec2 heading{next(3) - 1, next(3) - 1};
            for (int step = 0; step < CRACK_PIXELS; ++step) {
                stroke.push_back(p);
                // A zero heading would leave the stroke on the spot, so it drifts sideways at
                // random instead while y grows by one a step.
                p += heading == glm::ivec2(0) ? glm::ivec2(next(3) - 1, 1) : heading;
                p += glm::ivec2(next(3) - 1, next(3) - 1) * (next(3) == 0 ? 1 : 0);
                // Keeps every point from 0 to 15 on both axes, so the pixel writes below stay
                // inside the picture.
                p = glm::clamp(p, glm::ivec2(0), glm::ivec2(CRACK_PIXELS - 1));
            }
        }
        for (int stage = 0; stage < HighLightBlock::CRACK_STAGES; ++stage) {
            Image image(CRACK_PIXELS, CRACK_PIXELS);
            const float share = static_cast<float>(stage + 1) / HighLightBlock::CRACK_STAGES;
            // Stage 0 has a share of 1/6: 2 + int(1.17) = 3 strokes, each int(2.67) = 2 pixels
            // long. Stage 5 has a share of 1: all 9 strokes at 16 pixels.
            const int shown = 2 + static_cast<int>(share * (CRACK_STROKES - 2));
            for (int s = 0; s < shown; ++s) {
                const auto length = static_cast<size_t>(share * CRACK_PIXELS);
                for (size_t i = 0; i < std::min(length, strokes[s].size()); ++i) {
                    uint8_t* px = image.At(strokes[s][i].x, strokes[s][i].y);
                    px[0] = CRACK_COLOUR.x;
                    px[1] = CRACK_COLOUR.y;
                    px[2] = CRACK_COLOUR.z;
                    px[3] = CRACK_COLOUR.w;
                }
            }
            TextureSettings settings;
            settings.filter = TextureFilter::Nearest;
            out.push_back(Texture::Create(image, settings));
        }
        return out;
    }();
    return textures;
}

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

Ref<SceneObject> HighLightBlock::BuildFrame(Ref<SceneObject> parent,
                                            const std::shared_ptr<Material>& material, float edge)
{
    Ref<SceneObject> frame = SceneObject::Create("Frame", parent);
    // Four edges along each axis.
    for (int axis = 0; axis < 3; ++axis) {
        for (int corner = 0; corner < 4; ++corner) {
            glm::vec3 size{edge};
            // The extra length fills the corners: bars centred at 0.5 reach out to 0.5 + edge / 2,
            // and so do the ends of this one.
            size[axis] = 1.0f + edge;
            glm::vec3 centre{0.0f};
            // The two bits of corner pick the sides: axis 0 with corner 1 puts a bar along x at y
            // 0.5, z -0.5.
            centre[(axis + 1) % 3] = (corner & 1) ? 0.5f : -0.5f;
            centre[(axis + 2) % 3] = (corner & 2) ? 0.5f : -0.5f;
            SceneObject::Create("Edge", frame, [&](SceneObject& o) {
                auto& renderer = o.AddComponent<MeshRenderer>();
                renderer.mesh = Mesh::Box(size, centre);
                renderer.materials = {material};
            });
        }
    }
    return frame;
}

void HighLightBlock::OnCreate()
{
    Current() = this;
    frame = BuildFrame(Ref<SceneObject>(Owner()), FrameMaterial(), EDGE);
    frame->SetActive(false);

    crackMaterial = Material::Create(Shader::Find("Standard"));
    crackMaterial->SetFloat("uShading", 0.0f);
    crackMaterial->State().blend = BlendMode::Alpha;
    crackMaterial->State().depthWrite = false;
    crackMaterial->State().queue = RenderQueue::TRANSPARENT;
    cracks = SceneObject::Create("Cracks", frame, [&](SceneObject& o) {
        auto& renderer = o.AddComponent<MeshRenderer>();
        // Fit scales the parent frame by the box size times GROWTH, so dividing by GROWTH here
        // leaves the cracks 1.004 times the box.
        renderer.mesh = Mesh::Box(glm::vec3(CRACK_GROWTH / GROWTH));
        renderer.materials = {crackMaterial};
    });
    cracks->SetActive(false);
}

void HighLightBlock::SetCrack(float progress)
{
    // A progress of 0.5 gives stage 3. A progress of 1 would give 6, one past the last picture, so
    // it is held at 5.
    const int stage = progress < 0.0f
                          ? -1
                          : std::min(static_cast<int>(progress * CRACK_STAGES), CRACK_STAGES - 1);
    if (stage == crackStage) {
        return;
    }
    crackStage = stage;
    if (!cracks) {
        return;
    }
    cracks->SetActive(stage >= 0);
    if (stage >= 0) {
        crackMaterial->SetTexture("uTexture", CrackTextures()[static_cast<size_t>(stage)]);
    }
}

void HighLightBlock::OnDestroy()
{
    // Clears the pointer only if it is still this one, so a newer instance stays registered when
    // an older one goes.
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
    // Has to come first, as it resets highlightingBlock. It also leaves a whole-cell frame in
    // place when there is no type.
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
    // Turns the box about the middle of the cell, not its corner: at facing 2, a centre of (0.5,
    // 0.5, 0.25) moves to (0.5, 0.5, 0.75).
    t.SetLocalPosition(CELL_CENTRE + turn * (centre - CELL_CENTRE));
    t.SetLocalScale(size);
    frame->SetActive(true);
}

} // namespace palomir
