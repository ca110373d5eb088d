/*
 * Builds one-shot particle bursts as templates, functions that fit out an object handed to them. A
 * template first sets up a particle system that stays idle, then adds a small component that fires
 * the whole burst when the object starts. The puff also carries its own sound and its own removal,
 * while the blast holds particles alone.
 */
#include "actors/effects/EffectTemplates.h"

#include "actors/effects/SynthSounds.h"
#include "actors/effects/TimedLife.h"
#include "platform/Audio.h"
#include "platform/Render.h"

namespace palomir {

namespace {

// Longer than the slowest puff particle (0.8 s) and the pop (0.3 s), so removal cuts neither
// short.
constexpr float POOF_SECONDS = 2.0f;

// Prepares a system that emits nothing by itself: rate 0, no loop, no play on start. The cap
// equals `count`, so EmitOnStart must not be given a larger number.
ParticleSystem& Burst(SceneObject& o, int count)
{
    auto& particles = o.AddComponent<ParticleSystem>();
    particles.looping = false;
    particles.rate = 0.0f;
    particles.maxParticles = count;
    particles.spread = 180.0f;
    particles.Seed(0);
    particles.playOnStart = false;
    return particles;
}

/// Emits its particles on start, once.
class EmitOnStart : public Component {
public:
    // The template sets this after AddComponent returns, so it is read on start and not before.
    int count = 0;

protected:
    void OnStart() override
    {
        // Every system found gets the full count, not a share of it.
        std::vector<ParticleSystem*> systems;
        Owner().GetComponentsInChildren(systems);
        for (ParticleSystem* system : systems) {
            system->Emit(count);
        }
    }
};

} // namespace

SceneObject::Template EffectTemplates::Explosion()
{
    return [](SceneObject& o) {
        constexpr int FIRE = 60;
        auto& fire = Burst(o, FIRE);
        fire.lifetime = {0.35f, 0.7f};
        fire.speed = {4.0f, 9.0f};
        fire.size = {0.5f, 1.1f};
        fire.endSize = 2.2f;
        fire.emitRadius = 0.6f;
        fire.gravity = {0.0f, 2.0f, 0.0f};
        fire.startColor = {1.0f, 0.78f, 0.25f, 1.0f};
        fire.endColor = {0.35f, 0.30f, 0.30f, 0.0f};
        o.AddComponent<EmitOnStart>().count = FIRE;
    };
}

SceneObject::Template EffectTemplates::Poof()
{
    return [](SceneObject& o) {
        constexpr int PUFFS = 24;
        auto& puffs = Burst(o, PUFFS);
        puffs.lifetime = {0.4f, 0.8f};
        puffs.speed = {1.0f, 2.5f};
        puffs.size = {0.25f, 0.5f};
        puffs.endSize = 1.8f;
        puffs.emitRadius = 0.4f;
        puffs.startColor = {1.0f, 1.0f, 1.0f, 0.9f};
        puffs.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
        o.AddComponent<EmitOnStart>().count = PUFFS;
        auto& source = o.AddComponent<AudioSource>();
        source.SetClip(SynthSounds::Poof());
        source.SetPlayOnEnable(true);
        o.AddComponent<TimedLife>().seconds = POOF_SECONDS;
    };
}

} // namespace palomir
