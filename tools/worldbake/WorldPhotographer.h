// The pictures of baked worlds, drawn by the game's own renderer without a display.
#pragma once

#include "platform/Image.h"
#include "tools/worldbake/WorldRecipe.h"

#include <memory>
#include <string>

namespace palomir {

class BiomeCatalogue;
class BlockPallete;

/// Opens each world as the game does, its generated land under its edits with the biome's sky
/// at noon, and photographs it from the recipe's view, the way an owner's capture frames a
/// thumbnail. Runs the engine on the offscreen driver, so it needs no display.
class WorldPhotographer {
public:
    /// The picture's size: that of an owner's upload.
    static constexpr int PICTURE_WIDTH = 400;

    /// Starts the engine; false, with a sentence in `error`, where nothing can be drawn.
    static bool Start(std::shared_ptr<const BlockPallete> palette,
                      std::shared_ptr<const BiomeCatalogue> biomes, const std::string& bakedDir,
                      std::string* error);
    static void Stop();
    /// The world's picture; empty when it could not be drawn, with the reason logged.
    static Image Take(int worldId, const WorldRecipe::Baked& world);
};

} // namespace palomir
