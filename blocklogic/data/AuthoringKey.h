// The authors' input for filling data blocks.
#pragma once

namespace palomir {

/// Holding End while tapping a data block opens its authoring popup instead of the player's
/// action. It counts only in a developer's game (`--developer`) and only for a player who may
/// modify the world: without the right a visitor could fill a gift box and claim it. Main
/// thread only.
class AuthoringKey {
public:
    static bool IsHeld();
};

} // namespace palomir
