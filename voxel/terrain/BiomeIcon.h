// Paints a biome's icon from its own land.
#pragma once

namespace palomir {

class BiomeEviromentRule;

/// The icon is a cut through a stretch of the biome's generated land under its sky: a world
/// shows its land. 64 × 64 RGBA, rows bottom to top.
class BiomeIcon {
public:
    static constexpr int SIZE = 64;
    /// Fills `iconSize` and `iconPixels` of the biome.
    static void Paint(BiomeEviromentRule& biome);
};

} // namespace palomir
