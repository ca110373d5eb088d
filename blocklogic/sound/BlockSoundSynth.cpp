/*
 * Builds block sounds as sample buffers from recipes held in JSON. LoadFile reads the document and
 * passes it to Parse, which checks the values through Number and throws at the first bad one. Make
 * mixes a sine sweep with filtered noise, shapes the mix with an envelope and scales it to a fixed
 * peak. Its noise starts from fixed seeds, so equal arguments give equal samples.
 */
#include "blocklogic/sound/BlockSoundSynth.h"

#include "voxel/palette/ContentError.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace palomir {

namespace {

constexpr float TWO_PI = 6.28318530718f;
constexpr float RATE = static_cast<float>(BlockSoundSynth::SAMPLE_RATE);
constexpr float PEAK = 0.4f;
/// A break sits this much lower than a place.
constexpr float BREAK_PITCH = 0.8f;

float Number(const std::string& file, const std::string& path, const Json& object, const char* key,
             float fallback, float min, float max)
{
    const auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    // Both bounds are allowed. The type test comes first because reading a float from a non-number
    // would throw the JSON library's own exception.
    if (!it->is_number() || it->get<float>() < min || it->get<float>() > max) {
        throw ContentError(file, path + "." + key,
                           fmt::format("must be a number from {} to {}", min, max));
    }
    return it->get<float>();
}

} // namespace

BlockSoundSynth::Recipes BlockSoundSynth::Parse(const std::string& file, const Json& document)
{
    Recipes out;
    if (!document.is_object() || !document.contains("materials") ||
        !document["materials"].is_object()) {
        throw ContentError(file, "materials", "must be an object of recipes");
    }
    out.breakStretch = Number(file, "", document, "breakStretch", 1.6f, 1.0f, 4.0f);
    for (const auto& [name, entry] : document["materials"].items()) {
        const std::string path = "materials." + name;
        if (!entry.is_object()) {
            throw ContentError(file, path, "must be an object");
        }
        for (const auto& [key, value] : entry.items()) {
            // A misspelt key stops the load here; otherwise the default would be used without
            // notice.
            if (key != "tone" && key != "toneEnd" && key != "noise" && key != "cutoff" &&
                key != "length") {
                throw ContentError(file, fmt::format("{}.{}", path, key), "unknown field");
            }
        }
        Recipe r;
        r.tone = Number(file, path, entry, "tone", r.tone, 20.0f, 8000.0f);
        r.toneEnd = Number(file, path, entry, "toneEnd", r.toneEnd, 20.0f, 8000.0f);
        r.noise = Number(file, path, entry, "noise", r.noise, 0.0f, 1.0f);
        r.cutoff = Number(file, path, entry, "cutoff", r.cutoff, 50.0f, 10000.0f);
        r.length = Number(file, path, entry, "length", r.length, 0.02f, 2.0f);
        out.materials.emplace(name, r);
    }
    if (!out.materials.contains("default")) {
        throw ContentError(file, "materials.default", "missing");
    }
    return out;
}

BlockSoundSynth::Recipes BlockSoundSynth::LoadFile(const std::string& file)
{
    Json document;
    std::string error;
    if (!JsonText::ReadFile(file, document, &error)) {
        throw ContentError(file, "", error);
    }
    return Parse(file, document);
}

std::string BlockSoundSynth::DefaultFile(const std::string& assetDir)
{
    return assetDir + "/sounds/blocks.json";
}

std::vector<float> BlockSoundSynth::Make(const Recipe& recipe, bool breaking, float breakStretch)
{
    const float length = recipe.length * (breaking ? breakStretch : 1.0f);
    const float pitch = breaking ? BREAK_PITCH : 1.0f;
    // The cap keeps the tone's share from going negative: noise 0.5 becomes 0.65 in a break, and
    // 0.9 becomes 1.
    const float noiseShare = breaking ? std::min(1.0f, recipe.noise + 0.15f) : recipe.noise;
    // The default 0.16 s gives 3528 samples; stretched by 1.6 for a break, about 5644.
    std::vector<float> out(static_cast<size_t>(length * RATE));
    // One-pole low-pass: how much of each new noise sample passes.
    const float smoothing = 1.0f - std::exp(-TWO_PI * recipe.cutoff / RATE);
    uint32_t seed = breaking ? 0x9E3779B9u : 0x85EBCA6Bu;
    float grit = 0.0f;
    float phase = 0.0f;
    float peak = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        const float along = t / length;
        // Halfway through, a sweep from 180 to 110 is at 145, or at 116 in a break.
        const float f = pitch * (recipe.tone + (recipe.toneEnd - recipe.tone) * along);
        // The phase is summed sample by sample because the frequency keeps changing; wrapping it
        // below 1 preserves float precision.
        phase += f / RATE;
        phase -= std::floor(phase);
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly and map to -1 up to, but not including, 1.
        const float white =
            static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        grit += smoothing * (white - grit);
        // A quick knock, then a fall; breaks crumble with a second, softer knock.
        float envelope = std::min(1.0f, t / 0.003f) * std::exp(-along * 5.0f);
        if (breaking) {
            envelope += 0.4f * std::exp(-std::abs(along - 0.35f) * 18.0f);
        }
        // Fades the last 10 ms to zero so that the sound does not end in a click.
        envelope *= std::clamp((length - t) / 0.01f, 0.0f, 1.0f);
        out[i] =
            envelope * ((1.0f - noiseShare) * std::sin(TWO_PI * phase) + noiseShare * grit * 2.5f);
        peak = std::max(peak, std::abs(out[i]));
    }
    // Scaling makes the loudest sample 0.4 whatever the recipe; a silent buffer is left alone,
    // since its peak would be a zero divisor.
    if (peak > 0.0f) {
        for (float& s : out) {
            s *= PEAK / peak;
        }
    }
    return out;
}

} // namespace palomir
