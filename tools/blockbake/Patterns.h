// Texture recipes: each paints a tile of one material from three or four tones.
#pragma once

#include "tools/blockbake/Tile.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace palomir::bake {

/// Tones darkest first: [0] gaps, mortar and outlines, [1] shadow, [2] body, [3] highlight.
using Tones = std::vector<Rgba>;

/// Paints `pattern` into `tile`. `params` holds the recipe's own extras (other tone lists,
/// sizes). Throws std::runtime_error for an unknown pattern or a missing parameter.
void PaintPattern(const std::string& pattern, Tile& tile, const Tones& tones, Rng& rng,
                  const nlohmann::json& params);

/// The pattern names, for error messages.
const std::vector<std::string>& PatternNames();

} // namespace palomir::bake
