// Small sprites that are emitted, move, fade and die: dust, sparks, snow, block crumbs.
#pragma once

#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/render/Material.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace palomir {

class Mesh;
class Texture;

/// Emits camera-facing sprites from its object, along the object's up within a cone, and moves
/// them on game time. Particles live in the world: moving the emitter leaves them behind. With
/// drawing off they are still simulated, but never drawn. Its own random source keeps the
/// game's shared one undisturbed.
class ParticleSystem : public Component {
public:
    ParticleSystem();

    /// Particles a second while playing.
    float rate = 10.0f;
    int maxParticles = 256;
    /// Seconds of emission; a looping system starts again at the end.
    float duration = 5.0f;
    bool looping = true;
    bool playOnStart = true;
    /// Seconds a particle lives, and its start speed and size, each uniform in [x, y].
    glm::vec2 lifetime{1.0f, 1.5f};
    glm::vec2 speed{1.0f, 2.0f};
    glm::vec2 size{0.1f, 0.2f};
    /// Half-angle in degrees of the cone around the object's up that particles leave in.
    float spread = 25.0f;
    /// Particles leave from anywhere within this radius of the object.
    float emitRadius = 0.0f;
    /// Acceleration in world units per second squared.
    glm::vec3 gravity{0.0f};
    /// Size at the end of life, as a share of the start size.
    float endSize = 1.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    /// The sprite; white when empty.
    std::shared_ptr<Texture> texture;
    BlendMode blend = BlendMode::Alpha;

    void Play();
    /// Stops emitting; particles alive play out unless `clear`.
    void Stop(bool clear = false);
    bool IsPlaying() const { return playing; }
    /// Emits `count` particles now, playing or not (bursts).
    void Emit(int count);
    int AliveCount() const { return static_cast<int>(particles.size()); }
    /// Seeds the system's random source, for repeatable effects.
    void Seed(int64_t seed) { random.Seed(seed); }

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
        float spin;
    };
    void Simulate(float dt);
    void Rebuild();

    std::vector<Particle> particles;
    Random random;
    bool playing = false;
    float elapsed = 0.0f;
    float owed = 0.0f;
    Ref<SceneObject> sprites;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
};

} // namespace palomir
