/*
 * Computes short mono clips from lists of voices, without any sound files. Each public method
 * passes its recipe to `Render`, which mixes the voices into one buffer and wraps it as a clip.
 * The result stays in a function-local static or map, so the cost of rendering falls on the first
 * request and later requests share the same clip.
 */
#include "actors/effects/SynthSounds.h"

#include "platform/Audio.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace palomir {

namespace {

constexpr int RATE = 22050;
constexpr float TAU = 2.0f * std::numbers::pi_v<float>;

/// One voice of a recipe: a tone sliding from `from` to `to` hertz, with a little vibrato, a
/// share of noise, and a soft attack and release.
struct Voice {
    // Recipes fill these fields by position and leave trailing ones at their defaults, so a
    // reordered or inserted field silently changes the recipes.
    float start = 0.0f;
    float seconds = 0.2f;
    float from = 440.0f;
    float to = 440.0f;
    float volume = 0.5f;
    /// 0 a pure tone, 1 pure noise.
    float noise = 0.0f;
    /// Odd harmonics make it reedy, for moos and quacks.
    float buzz = 0.0f;
    // Depth of a 6 Hz sway as a share of the pitch: 0.02 on 140 Hz swings it by 2.8 Hz either way.
    float vibrato = 0.0f;
};

// Adds the voices into one buffer, so they may overlap or leave gaps. A voice must not start
// before 0, as its start becomes a sample index.
std::shared_ptr<AudioClip> Render(const char* name, std::initializer_list<Voice> voices)
{
    // The clip ends with the voice that ends last, which need not be the last one listed.
    float length = 0.0f;
    for (const Voice& v : voices) {
        length = std::max(length, v.start + v.seconds);
    }
    // The extra sample leaves room for rounding: 0.5 s gives 11026 samples, of which the voice
    // writes 0 to 11024.
    std::vector<float> samples(static_cast<size_t>(length * RATE) + 1, 0.0f);
    Random noise(7);
    for (const Voice& v : voices) {
        float phase = 0.0f;
        float lowPassed = 0.0f;
        const int first = static_cast<int>(v.start * RATE);
        const int count = static_cast<int>(v.seconds * RATE);
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / RATE;
            const float k = t / v.seconds;
            // Both ramps start or end at zero, which avoids clicks. Voices shorter than the ramps
            // never reach full volume: the 0.04 s tick peaks at about 0.56 of it, at 0.012 s.
            const float attack = std::min(1.0f, t / 0.012f);
            const float release = std::min(1.0f, (v.seconds - t) / 0.05f);
            const float hz =
                (v.from + (v.to - v.from) * k) * (1.0f + v.vibrato * std::sin(TAU * 6 * t));
            // Phase is summed step by step because the pitch slides. Taking sin(TAU * hz * t)
            // instead would slide twice as far: 90 to 35 Hz would end at -20.
            phase += TAU * hz / RATE;
            float tone =
                std::sin(phase) + v.buzz * (std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5);
            // A one-pole low-pass that moves a quarter of the way to each new random value, which
            // dulls the hiss. It leaves about 0.38 of the noise level, and the factor 3 below
            // makes up for that.
            lowPassed += (noise.Range(-1.0f, 1.0f) - lowPassed) * 0.25f;
            const float s = tone * (1.0f - v.noise) + lowPassed * 3.0f * v.noise;
            samples[static_cast<size_t>(first) + static_cast<size_t>(i)] +=
                s * v.volume * attack * release;
        }
    }
    // Overlapping voices can add up beyond 1. The curve bends such peaks instead of cutting them
    // flat: 1.6 becomes about 0.92.
    for (float& s : samples) {
        s = std::tanh(s);
    }
    return AudioClip::FromFloats(name, samples, RATE, 1);
}

} // namespace

std::shared_ptr<AudioClip> SynthSounds::Tick()
{
    static const auto clip = Render("tick", {{0.0f, 0.04f, 1900, 1700, 0.35f}});
    return clip;
}

std::shared_ptr<AudioClip> SynthSounds::Boom()
{
    // A low thump under a burst of noise that falls away: short enough for the effect's life.
    static const auto clip =
        Render("boom", {{0.0f, 0.75f, 90, 35, 0.9f, 0.2f}, {0.0f, 0.6f, 400, 80, 0.7f, 0.9f}});
    return clip;
}

std::shared_ptr<AudioClip> SynthSounds::Poof()
{
    static const auto clip = Render("poof", {{0.0f, 0.3f, 700, 250, 0.4f, 0.8f}});
    return clip;
}

std::shared_ptr<AudioClip> SynthSounds::Footsteps(float cycleSeconds)
{
    // Gritty and low, each a little different, with a silent tail so the loop keeps time.
    static std::map<float, std::shared_ptr<AudioClip>> made;
    // Keyed by the exact float, so each distinct stride length keeps a clip of its own. A new key
    // starts as an empty pointer, filled in below through the reference.
    auto& clip = made[cycleSeconds];
    if (!clip) {
        // The third voice is silent and only stretches the clip to the full cycle. With a cycle of
        // 0.6 s the second step ends at 0.37 s, and the loop would restart there without it.
        // Cycles under 0.14 s let the second step run past the end.
        const float half = cycleSeconds / 2.0f;
        clip = Render("footsteps", {{0.0f, 0.07f, 130, 85, 0.22f, 0.85f},
                                    {half, 0.07f, 120, 80, 0.2f, 0.85f},
                                    {cycleSeconds - 0.001f, 0.001f, 0, 0, 0.0f}});
    }
    return clip;
}

std::shared_ptr<AudioClip> SynthSounds::Landing()
{
    static const auto clip = Render("landing", {{0.0f, 0.14f, 95, 50, 0.5f, 0.6f}});
    return clip;
}

std::shared_ptr<AudioClip> SynthSounds::Horn()
{
    // Two steady, reedy tones a major third apart, sounding together.
    static const auto clip = Render("horn", {{0.0f, 0.35f, 392, 392, 0.35f, 0.0f, 0.6f},
                                             {0.0f, 0.35f, 494, 494, 0.3f, 0.0f, 0.6f}});
    return clip;
}

// Renders a call on its first request and keeps it under its enum value.
std::shared_ptr<AudioClip> SynthSounds::AnimalCall(Call call)
{
    static std::map<Call, std::shared_ptr<AudioClip>> made;
    if (auto found = made.find(call); found != made.end()) {
        return found->second;
    }
    std::shared_ptr<AudioClip> clip;
    // There is no default case: a new Call without a recipe here would store and return a null
    // clip.
    switch (call) {
    case Call::Cluck:
        clip = Render("cluck", {{0.0f, 0.08f, 900, 600, 0.4f, 0.1f, 0.3f},
                                {0.12f, 0.08f, 950, 620, 0.4f, 0.1f, 0.3f},
                                {0.24f, 0.14f, 1000, 700, 0.4f, 0.1f, 0.3f}});
        break;
    case Call::Moo:
        clip = Render("moo", {{0.0f, 0.9f, 140, 110, 0.5f, 0.05f, 0.8f, 0.02f}});
        break;
    case Call::Oink:
        clip = Render("oink", {{0.0f, 0.14f, 300, 220, 0.5f, 0.25f, 0.7f},
                               {0.2f, 0.14f, 320, 230, 0.5f, 0.25f, 0.7f}});
        break;
    case Call::Baa:
        clip = Render("baa", {{0.0f, 0.6f, 420, 380, 0.45f, 0.05f, 0.5f, 0.06f}});
        break;
    case Call::Quack:
        clip = Render("quack", {{0.0f, 0.16f, 520, 380, 0.45f, 0.15f, 0.9f},
                                {0.22f, 0.16f, 520, 380, 0.45f, 0.15f, 0.9f}});
        break;
    case Call::Tweet:
        clip = Render("tweet", {{0.0f, 0.09f, 2600, 3400, 0.3f},
                                {0.13f, 0.09f, 2700, 3600, 0.3f},
                                {0.26f, 0.12f, 3000, 2400, 0.3f}});
        break;
    case Call::Hoot:
        clip = Render("hoot", {{0.0f, 0.3f, 420, 400, 0.45f}, {0.45f, 0.5f, 400, 360, 0.45f}});
        break;
    case Call::Neigh:
        clip = Render("neigh", {{0.0f, 0.7f, 700, 380, 0.4f, 0.1f, 0.4f, 0.08f}});
        break;
    case Call::Roar:
        clip = Render("roar", {{0.0f, 0.8f, 160, 90, 0.6f, 0.45f, 0.6f, 0.05f}});
        break;
    case Call::Whoosh:
        clip = Render("whoosh", {{0.0f, 0.5f, 300, 700, 0.35f, 0.95f}});
        break;
    }
    made[call] = clip;
    return clip;
}

} // namespace palomir
