/*
 * Turns one seed into a repeatable stream of numbers. Seed fills the state words, NextUInt64 steps
 * them, and the other draws take from that step, so a draw of one kind shifts what later draws
 * return.
 */
#include "platform/Random.h"

namespace palomir {
namespace {

uint64_t SplitMix(uint64_t& x)
{
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

} // namespace

void Random::Seed(int64_t seed)
{
    uint64_t x = static_cast<uint64_t>(seed);
    // SplitMix gives a different word at each step, so the state cannot end up all zero, from
    // which NextUInt64 would return only zeros.
    for (auto& s : state) {
        s = SplitMix(x);
    }
}

uint64_t Random::NextUInt64()
{
    // xoshiro256**
    const uint64_t result = Rotl(state[1] * 5, 7) * 9;
    const uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}

uint32_t Random::NextUInt()
{
    return static_cast<uint32_t>(NextUInt64() >> 32);
}

float Random::Value()
{
    // A float holds 24 bits exactly, so the largest result is 16777215/16777216 and 1 is never
    // returned.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened first, since the distance between two ints can overflow an int; Range(-2, 3) has
    // span 5 and gives -2 to 2.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextUInt64() % span));
}

float Random::Range(float min, float max)
{
    // Dividing by 2^24 - 1 lets t reach 1, unlike Value.
    const float t = static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
    return min + (max - min) * t;
}

Random& Random::Global()
{
    static Random global(0x5EEDu);
    return global;
}

} // namespace palomir
