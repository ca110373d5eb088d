// The biomes a world can be created with.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "voxel/terrain/BiomeEviromentRule.h"

namespace palomir {

struct BiomeBlocks;

/// The five biomes: "Land" (grassland, the default), "Snow", "Desert", "Mars" and "Flat",
/// each with its land, trees, sky, fog and icon. Their numbers shape every generated world:
/// append biomes, never retune these.
class BiomeCatalogue {
public:
    static constexpr std::string_view DEFAULT_BIOME = "Land";

    /// Builds every biome over these block ids.
    explicit BiomeCatalogue(const BiomeBlocks& blocks);

    /// The first biome of that name, or nullptr.
    const BiomeEviromentRule* Find(std::string_view biomeName) const;
    const std::vector<std::unique_ptr<BiomeEviromentRule>>& All() const { return biomes; }

private:
    std::vector<std::unique_ptr<BiomeEviromentRule>> biomes;
};

} // namespace palomir
