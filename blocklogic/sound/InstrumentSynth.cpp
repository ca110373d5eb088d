#include "blocklogic/sound/InstrumentSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace palomir {

namespace {

constexpr float TWO_PI = 6.28318530718f;
constexpr float RATE = static_cast<float>(InstrumentSynth::SAMPLE_RATE);
/// Loud enough to hear over the world, with room for a few notes at once.
constexpr float PEAK = 0.55f;

/// A small fixed-seed generator: a note sounds the same every time it is made.
class Noise {
public:
    float Next()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

private:
    uint32_t state = 0x2545F491u;
};

std::vector<float> Silence(float seconds)
{
    return std::vector<float>(static_cast<size_t>(seconds * RATE), 0.0f);
}

/// Rises over `attack`, then falls exponentially with time constant `decay`; ends with a short
/// fade so that nothing clicks.
float Envelope(float t, float length, float attack, float decay)
{
    constexpr float END_FADE = 0.02f;
    const float rise = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
    const float fall = std::exp(-std::max(0.0f, t - attack) / decay);
    const float end = std::clamp((length - t) / END_FADE, 0.0f, 1.0f);
    return rise * fall * end;
}

void Normalise(std::vector<float>& samples)
{
    float peak = 0.0f;
    for (const float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    if (peak > 0.0f) {
        for (float& s : samples) {
            s *= PEAK / peak;
        }
    }
}

/// A sum of harmonics, each fading faster than the last, as a struck string does.
std::vector<float> Piano(float f)
{
    constexpr float LENGTH = 1.4f;
    constexpr float AMPLITUDES[] = {1.0f, 0.55f, 0.32f, 0.2f, 0.12f, 0.07f};
    std::vector<float> out = Silence(LENGTH);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        float v = 0.0f;
        for (size_t h = 0; h < std::size(AMPLITUDES); ++h) {
            const float n = static_cast<float>(h + 1);
            v += AMPLITUDES[h] * std::exp(-t * (1.5f + n)) * std::sin(TWO_PI * f * n * t);
        }
        out[i] = v * Envelope(t, LENGTH, 0.004f, 0.9f);
    }
    return out;
}

/// A plucked string: a burst of noise circulating through a delay line one period long, each
/// pass smoothed, so that the tone rings and mellows. The fractional part of the period is
/// taken up by an all-pass step, which keeps the pitch exact.
std::vector<float> Guitar(float f)
{
    constexpr float LENGTH = 1.2f;
    constexpr float DAMPING = 0.996f;
    const float period = RATE / f - 0.5f; // the averaging step delays by half a sample
    const auto whole = static_cast<size_t>(std::floor(period));
    const float fraction = period - static_cast<float>(whole);
    const float allPass = (1.0f - fraction) / (1.0f + fraction);
    std::vector<float> line(whole);
    Noise noise;
    for (float& s : line) {
        s = noise.Next();
    }
    std::vector<float> out = Silence(LENGTH);
    size_t at = 0;
    float lastIn = 0.0f;
    float lastOut = 0.0f;
    float previous = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float current = line[at];
        const float averaged = DAMPING * 0.5f * (current + previous);
        previous = current;
        const float tuned = allPass * averaged + lastIn - allPass * lastOut;
        lastIn = averaged;
        lastOut = tuned;
        line[at] = tuned;
        at = (at + 1) % whole;
        const float t = static_cast<float>(i) / RATE;
        out[i] = current * Envelope(t, LENGTH, 0.0f, 10.0f);
    }
    return out;
}

/// A bowed string: a bright saw-like wave with a slow swell and a gentle vibrato.
std::vector<float> Violin(float f)
{
    constexpr float LENGTH = 1.2f;
    constexpr float VIBRATO_RATE = 5.5f;
    constexpr float VIBRATO_DEPTH = 0.004f;
    constexpr int HARMONICS = 10;
    std::vector<float> out = Silence(LENGTH);
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        // The vibrato starts once the bow has settled, and swings evenly about the pitch.
        const float depth = VIBRATO_DEPTH * std::min(1.0f, t / 0.3f);
        phase += f * (1.0f + depth * std::sin(TWO_PI * VIBRATO_RATE * t)) / RATE;
        phase -= std::floor(phase);
        float v = 0.0f;
        for (int h = 1; h <= HARMONICS; ++h) {
            v += std::sin(TWO_PI * phase * static_cast<float>(h)) / static_cast<float>(h);
        }
        out[i] = v * Envelope(t, LENGTH, 0.12f, 1.6f);
    }
    return out;
}

/// A flute: nearly a sine, a touch of the octave, and breath noise that fades as the note
/// speaks.
std::vector<float> Flute(float f)
{
    constexpr float LENGTH = 1.0f;
    std::vector<float> out = Silence(LENGTH);
    Noise noise;
    float breath = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        breath = 0.9f * breath + 0.1f * noise.Next();
        const float tone = std::sin(TWO_PI * f * t) + 0.18f * std::sin(TWO_PI * 2.0f * f * t);
        const float air = breath * (0.25f * std::exp(-t / 0.15f) + 0.04f);
        out[i] = (tone + air) * Envelope(t, LENGTH, 0.06f, 1.2f);
    }
    return out;
}

/// Brass: strong upper harmonics that open up as the note starts.
std::vector<float> Trumpet(float f)
{
    constexpr float LENGTH = 0.9f;
    constexpr int HARMONICS = 8;
    std::vector<float> out = Silence(LENGTH);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        const float brightness = std::min(1.0f, t / 0.05f);
        float v = 0.0f;
        for (int h = 1; h <= HARMONICS; ++h) {
            const float n = static_cast<float>(h);
            const float weight = h == 1 ? 1.0f : brightness * 0.8f / std::sqrt(n);
            v += weight * std::sin(TWO_PI * f * n * t);
        }
        out[i] = std::tanh(1.5f * v) * Envelope(t, LENGTH, 0.03f, 0.8f);
    }
    return out;
}

/// A tuned drum: a membrane tone that starts a little sharp and settles on its pitch, with a
/// short slap of noise.
std::vector<float> Drum(float f)
{
    constexpr float LENGTH = 0.6f;
    std::vector<float> out = Silence(LENGTH);
    Noise noise;
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        const float bend = 1.0f + 0.5f * std::exp(-t / 0.02f);
        phase += f * bend / RATE;
        phase -= std::floor(phase);
        const float body = std::sin(TWO_PI * phase) * std::exp(-t / 0.22f);
        const float slap = noise.Next() * 0.5f * std::exp(-t / 0.015f);
        out[i] = (body + slap) * Envelope(t, LENGTH, 0.001f, 10.0f);
    }
    return out;
}

} // namespace

float InstrumentSynth::Frequency(int steps)
{
    return MIDDLE_FREQUENCY *
           std::pow(2.0f, static_cast<float>(steps) / static_cast<float>(STEPS_PER_OCTAVE));
}

std::vector<float> InstrumentSynth::Note(InstrumentType instrument, float frequency)
{
    std::vector<float> out;
    switch (instrument) {
    case InstrumentType::Piano:
        out = Piano(frequency);
        break;
    case InstrumentType::Guitar:
        out = Guitar(frequency);
        break;
    case InstrumentType::Violin:
        out = Violin(frequency);
        break;
    case InstrumentType::Flute:
        out = Flute(frequency);
        break;
    case InstrumentType::Trumpet:
        out = Trumpet(frequency);
        break;
    case InstrumentType::Drum:
        out = Drum(frequency);
        break;
    }
    Normalise(out);
    return out;
}

} // namespace palomir
