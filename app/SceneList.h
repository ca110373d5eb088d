// The game's scenes, by name.
#pragma once

#include <memory>
#include <string_view>

namespace palomir {

class BlockPallete;

/// The first scene: the loading screen and the root object, whose start-up leads to Home.
inline constexpr std::string_view FIRST_SCENE = "Loading";

/// Registers every scene of the game with the scene manager. `palette` is handed to the root
/// object of the first scene; it may be empty while the game has no block content.
void RegisterScenes(std::shared_ptr<const BlockPallete> palette);

} // namespace palomir
