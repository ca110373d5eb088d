// The game's scenes, by name.
#pragma once

#include <string_view>

namespace palomir {

/// The first scene: the loading screen and the root object, whose start-up leads to Home.
inline constexpr std::string_view FIRST_SCENE = "Loading";

/// Registers every scene of the game with the scene manager.
void RegisterScenes();

} // namespace palomir
