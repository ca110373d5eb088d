#include "platform/render/BlobShadow.h"

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

#include <cmath>

namespace palomir {

namespace {

constexpr int DISC_PIXELS = 64;
// The outer share of the disc's radius over which it fades out.
constexpr float SOFT_RIM = 0.6f;
// Lifts the disc off the ground so that it never fights with the surface under it.
constexpr float LIFT = 0.02f;
// How much of its size a shadow keeps at the top of its fade.
constexpr float SHRINK_AT_TOP = 0.5f;

BlobShadow::GroundProbe& Probe()
{
    static BlobShadow::GroundProbe probe;
    return probe;
}

std::shared_ptr<Texture> DiscTexture()
{
    static std::weak_ptr<Texture> shared;
    if (auto texture = shared.lock()) {
        return texture;
    }
    Image image(DISC_PIXELS, DISC_PIXELS);
    for (int y = 0; y < DISC_PIXELS; ++y) {
        for (int x = 0; x < DISC_PIXELS; ++x) {
            const glm::vec2 p = (glm::vec2(x, y) + 0.5f) / (DISC_PIXELS * 0.5f) - 1.0f;
            const float t = glm::clamp((1.0f - glm::length(p)) / SOFT_RIM, 0.0f, 1.0f);
            // Evenly dark in the middle, soft towards the rim.
            const float alpha = t * t * (3.0f - 2.0f * t);
            image.At(x, y)[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    auto texture = Texture::Create(image, {TextureFilter::Linear, TextureWrap::Clamp, true});
    shared = texture;
    return texture;
}

std::shared_ptr<Mesh> DiscMesh()
{
    static std::weak_ptr<Mesh> shared;
    if (auto mesh = shared.lock()) {
        return mesh;
    }
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Clockwise seen from above.
    const std::vector<StandardVertex> vertices = {
        {{-0.5f, 0.0f, -0.5f}, up, glm::u8vec4(255), {0, 0}},
        {{-0.5f, 0.0f, 0.5f}, up, glm::u8vec4(255), {0, 1}},
        {{0.5f, 0.0f, 0.5f}, up, glm::u8vec4(255), {1, 1}},
        {{0.5f, 0.0f, -0.5f}, up, glm::u8vec4(255), {1, 0}},
    };
    const std::vector<uint32_t> indices = {0, 1, 2, 0, 2, 3};
    auto mesh = Mesh::Create();
    mesh->SetVertices(vertices);
    mesh->SetIndices(indices);
    shared = mesh;
    return mesh;
}

} // namespace

void BlobShadow::SetGroundProbe(GroundProbe probe)
{
    Probe() = std::move(probe);
}

void BlobShadow::OnEnable()
{
    Follow();
}

void BlobShadow::OnLateFrame()
{
    Follow();
}

void BlobShadow::OnDisable()
{
    if (auto* d = disc.Get()) {
        d->SetActive(false);
    }
}

void BlobShadow::OnDestroy()
{
    if (auto* d = disc.Get()) {
        d->Destroy();
    }
    disc.Reset();
}

void BlobShadow::Follow()
{
    if (!Renderer::Settings().shadows) {
        OnDisable();
        return;
    }
    const glm::vec3 feet = GetTransform().Position();
    float ground = feet.y;
    if (Probe()) {
        const auto hit = Probe()(feet, fadeHeight);
        if (!hit) {
            OnDisable();
            return;
        }
        ground = *hit;
    }
    const float height = std::max(0.0f, feet.y - ground);
    const float fade =
        fadeHeight > 0.0f ? 1.0f - glm::clamp(height / fadeHeight, 0.0f, 1.0f) : 1.0f;
    if (fade <= 0.0f) {
        OnDisable();
        return;
    }
    if (!disc) {
        // A root of its own, so that it lies flat whatever its character's pose; made again
        // if a scene change took it while its character was kept.
        material = Material::Create(Shader::Find("Standard"));
        material->SetTexture("uTexture", DiscTexture());
        material->SetFloat("uShading", 0.0f);
        material->SetFloat("uAmbientWeight", 0.0f);
        RenderState& state = material->State();
        state.queue = RenderQueue::TRANSPARENT - 1;
        state.blend = BlendMode::Alpha;
        state.depthWrite = false;
        disc = SceneObject::Create("Blob shadow", {}, [&](SceneObject& o) {
            auto& renderer = o.AddComponent<MeshRenderer>();
            renderer.mesh = DiscMesh();
            renderer.materials = {material};
        });
    }
    SceneObject& d = *disc;
    d.SetLayer(Owner().Layer());
    d.SetActive(true);
    const float size = radius * 2.0f * (SHRINK_AT_TOP + (1.0f - SHRINK_AT_TOP) * fade);
    d.GetTransform().SetPositionAndRotation({feet.x, ground + LIFT, feet.z}, glm::quat(1, 0, 0, 0));
    d.GetTransform().SetLocalScale(glm::vec3(size, 1.0f, size));
    material->SetColor("uColor", {0.0f, 0.0f, 0.0f, opacity * fade});
}

} // namespace palomir
