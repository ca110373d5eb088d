// The game's scenes, by name.
#pragma once

#include <memory>
#include <string_view>

namespace palomir {

class BiomeCatalogue;
class BlockPallete;

/// What the game's content gives the root object; either may be empty while the game has no
/// block content.
struct GameContent {
    std::shared_ptr<const BlockPallete> palette;
    std::shared_ptr<const BiomeCatalogue> biomes;
};

/// The first scene: the loading screen and the root object, whose start-up leads to Home.
inline constexpr std::string_view FIRST_SCENE = "Loading";

/// Registers every scene of the game with the scene manager; the first scene's root object
/// gets `content`.
void RegisterScenes(GameContent content);

} // namespace palomir
