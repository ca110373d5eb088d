/*
 * Moves particles on the CPU in world space and draws them through one dynamic mesh on a scene
 * object of its own. Each frame ages the particles, then emits what is due, then rebuilds the
 * mesh, so a new particle is first drawn at age zero where it was born. The scene object is
 * created at the first Rebuild with drawing on, hidden when the system is disabled and destroyed
 * with it.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace palomir {

namespace {

// The four vertices of a sprite share one centre; corner, size and spin travel beside it, so the
// quad takes its shape in the shader.
struct SpriteVertex {
    glm::vec3 centre;
    glm::vec4 corner; // corner x, y (-1..1), size, spin in radians
    glm::u8vec4 color;
    glm::vec2 uv;
};

const VertexLayout& SpriteLayout()
{
    static const VertexLayout layout{
        {
            {VertexSlot::Position, VertexType::Float, 3, false, false,
             offsetof(SpriteVertex, centre)},
            {VertexSlot::Data0, VertexType::Float, 4, false, false, offsetof(SpriteVertex, corner)},
            {VertexSlot::Color, VertexType::UByte, 4, true, false, offsetof(SpriteVertex, color)},
            {VertexSlot::UV0, VertexType::Float, 2, false, false, offsetof(SpriteVertex, uv)},
        },
        sizeof(SpriteVertex)};
    return layout;
}

int64_t NextSeed()
{
    static int64_t count = 0;
    return ++count;
}

glm::u8vec4 ToBytes(glm::vec4 c)
{
    // Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128. The clamp keeps the result within
    // what a byte can hold.
    return glm::u8vec4(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

ParticleSystem::ParticleSystem() : random(NextSeed())
{}

void ParticleSystem::Play()
{
    playing = true;
    elapsed = 0.0f;
    owed = 0.0f;
}

void ParticleSystem::Stop(bool clear)
{
    playing = false;
    if (clear) {
        particles.clear();
        Rebuild();
    }
}

void ParticleSystem::Emit(int count)
{
    const Transform& t = GetTransform();
    const glm::vec3 origin = t.Position();
    const glm::quat rotation = t.Rotation();
    // Equal steps in height cut equal areas from a sphere, so a uniform z from cosSpread to 1
    // gives even directions: spread 0 shoots straight up, 90 fills a half sphere, 180 the whole
    // one.
    const float cosSpread = std::cos(glm::radians(glm::clamp(spread, 0.0f, 180.0f)));
    for (int i = 0; i < count && static_cast<int>(particles.size()) < maxParticles; ++i) {
        // A direction uniform over the cap of the cone around up.
        const float z = random.Range(cosSpread, 1.0f);
        const float angle = random.Range(0.0f, glm::two_pi<float>());
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const glm::vec3 direction =
            rotation * glm::vec3(r * std::cos(angle), z, r * std::sin(angle));
        glm::vec3 offset(0.0f);
        if (emitRadius > 0.0f) {
            const float a = random.Range(0.0f, glm::two_pi<float>());
            // The square root fills the disc evenly: a draw of 0.25 lands at half the radius,
            // inside which lies a quarter of the area.
            const float d = emitRadius * std::sqrt(random.Value());
            offset = rotation * glm::vec3(d * std::cos(a), 0.0f, d * std::sin(a));
        }
        // The lower bound on lifetime keeps age / lifetime in Rebuild from dividing by zero.
        particles.push_back(Particle{origin + offset, direction * random.Range(speed.x, speed.y),
                                     0.0f, std::max(0.001f, random.Range(lifetime.x, lifetime.y)),
                                     random.Range(size.x, size.y),
                                     random.Range(0.0f, glm::two_pi<float>())});
    }
}

void ParticleSystem::OnStart()
{
    if (playOnStart) {
        Play();
    }
}

void ParticleSystem::OnFrame()
{
    const float dt = Clock::DeltaTime();
    Simulate(dt);
    if (playing) {
        elapsed += dt;
        owed += rate * std::clamp(Renderer::Settings().particleShare, 0.0f, 1.0f) * dt;
        // Fractions carry over: at rate 10, full share and 0.016 s frames, owed grows by 0.16,
        // emits one particle on the seventh frame at 1.12 and keeps 0.12.
        const int due = static_cast<int>(owed);
        owed -= static_cast<float>(due);
        Emit(due);
        if (elapsed >= duration) {
            if (looping) {
                // Keeps the overshoot, so 5.3 of a 5-second cycle goes on at 0.3; the lower bound
                // avoids fmod by zero, which is NaN.
                elapsed = std::fmod(elapsed, std::max(duration, 0.001f));
            } else {
                // Only emission ends; particles already out live to their own end.
                playing = false;
            }
        }
    }
    Rebuild();
}

void ParticleSystem::OnDisable()
{
    // The sprites are a separate object and would otherwise stay visible; the next Rebuild with
    // live particles switches them on again.
    if (auto* s = sprites.Get()) {
        s->SetActive(false);
    }
}

void ParticleSystem::OnDestroy()
{
    if (auto* s = sprites.Get()) {
        s->Destroy();
    }
    sprites.Reset();
}

void ParticleSystem::Simulate(float dt)
{
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Rebuild()
{
    if (!Engine::DrawingEnabled()) {
        return;
    }
    if (!sprites) {
        mesh = Mesh::Create();
        mesh->SetDynamic(true);
        material = Material::Create(Shader::Find("Particle"));
        sprites = SceneObject::Create("Particles", {}, [&](SceneObject& o) {
            auto& renderer = o.AddComponent<MeshRenderer>();
            renderer.mesh = mesh;
            renderer.materials = {material};
        });
    }
    material->SetTexture("uTexture", texture);
    RenderState& state = material->State();
    state.blend = blend;
    state.queue = RenderQueue::TRANSPARENT;
    state.depthWrite = false;
    state.cull = CullMode::Off;

    SceneObject& s = *sprites;
    s.SetLayer(Owner().Layer());
    s.SetActive(!particles.empty());
    if (particles.empty()) {
        return;
    }
    // Vertices are kept near their anchor, so that no large coordinate reaches the GPU.
    const glm::vec3 anchor = GetTransform().Position();
    // No rotation, as the offsets from the anchor run along world axes.
    s.GetTransform().SetPositionAndRotation(anchor, glm::quat(1, 0, 0, 0));
    std::vector<SpriteVertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(particles.size() * 4);
    indices.reserve(particles.size() * 6);
    glm::vec3 lo(0.0f);
    glm::vec3 hi(0.0f);
    const glm::vec2 corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const Particle& p : particles) {
        const float t = p.age / p.lifetime;
        const glm::u8vec4 colour = ToBytes(glm::mix(startColor, endColor, t));
        // endSize is a factor on the particle's own size: size 2 with endSize 0.5 is 1.5 at half
        // life.
        const float sized = p.size * glm::mix(1.0f, endSize, t);
        const glm::vec3 centre = p.position - anchor;
        const auto base = static_cast<uint32_t>(vertices.size());
        for (const glm::vec2& c : corners) {
            vertices.push_back({centre, {c.x, c.y, sized, p.spin}, colour, c * 0.5f + 0.5f});
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
            indices.push_back(base + i);
        }
        lo = glm::min(lo, centre - sized);
        hi = glm::max(hi, centre + sized);
    }
    // Cleared first: fewer particles than last frame would leave indices past the new vertices.
    mesh->Clear();
    mesh->SetVertices(SpriteLayout(), std::span<const SpriteVertex>(vertices));
    mesh->SetIndices(indices);
    // Must follow SetVertices, which takes its bounds from the centres alone and would leave out
    // the sprites' size.
    mesh->SetBounds({lo, hi});
}

} // namespace palomir
