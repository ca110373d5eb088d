// What a test hears in samples: pitch and loudness at a frequency.
#pragma once

#include <cmath>
#include <span>
#include <vector>

namespace palomir {

/// The fundamental frequency of `samples` (mono, at `rate`), searched within `low` to `high`
/// Hz: the lag of the strongest normalised autocorrelation, refined between samples.
inline float Pitch(std::span<const float> samples, int rate, float low, float high)
{
    const int minLag = static_cast<int>(std::floor(rate / high));
    const int maxLag = static_cast<int>(std::ceil(rate / low));
    const auto correlation = [&](int lag) {
        double sum = 0.0;
        double energy = 0.0;
        for (size_t i = 0; i + static_cast<size_t>(lag) < samples.size(); ++i) {
            sum += samples[i] * samples[i + static_cast<size_t>(lag)];
            energy += samples[i] * samples[i];
        }
        return energy > 0.0 ? sum / energy : 0.0;
    };
    int best = minLag;
    double bestValue = -1.0;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        if (const double v = correlation(lag); v > bestValue) {
            bestValue = v;
            best = lag;
        }
    }
    const double before = correlation(best - 1);
    const double after = correlation(best + 1);
    const double bend = before - 2.0 * bestValue + after;
    const double shift = bend != 0.0 ? 0.5 * (before - after) / bend : 0.0;
    return static_cast<float>(rate / (best + shift));
}

/// Power of one frequency in `samples` (Goertzel).
inline float PowerAt(std::span<const float> samples, int rate, float frequency)
{
    const double w = 2.0 * M_PI * frequency / rate;
    const double c = 2.0 * std::cos(w);
    double s1 = 0.0;
    double s2 = 0.0;
    for (const float x : samples) {
        const double s0 = x + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return static_cast<float>((s1 * s1 + s2 * s2 - c * s1 * s2) / samples.size());
}

/// How far `frequency` lies from `expected`, in hundredths of a semitone.
inline float Cents(float frequency, float expected)
{
    return 1200.0f * std::log2(frequency / expected);
}

} // namespace palomir
