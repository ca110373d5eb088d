// The game's own blocks and biomes, as tests and benchmarks build worlds from them.
#pragma once

#include <memory>

namespace palomir {

class BiomeCatalogue;
class BlockPallete;

/// The shipped blocks with their baked tiles, loaded at the first call and shared after it.
std::shared_ptr<const BlockPallete> ShippedPalette();
/// The biomes made of the shipped blocks, shared the same way.
std::shared_ptr<const BiomeCatalogue> ShippedBiomes();

} // namespace palomir
