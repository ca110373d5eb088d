// Seeded chance.
#pragma once

#include <cstdint>

namespace palomir {

/// A seeded generator of uniform numbers. `Global()` is the game's one shared source, which a
/// test seeds so that the same run gives the same result; a feature that must not disturb it
/// (or be disturbed) keeps its own. The first draw after seeding is well mixed, also for
/// neighbouring seeds. Not thread-safe: a job uses its own.
class Random {
public:
    explicit Random(int64_t seed = 0) { Seed(seed); }

    void Seed(int64_t seed);
    /// Uniform in [0, 1).
    float Value();
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [min, max].
    float Range(float min, float max);
    uint32_t NextUInt();
    uint64_t NextUInt64();

    static Random& Global();

private:
    uint64_t state[4];
};

} // namespace palomir
