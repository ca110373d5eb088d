// The game's own server with worlds of the signed-in player in it, for the community screens.
#pragma once

#include "tests/online/OnlineFixture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace palomir {

class WorldModel;
enum class WorldPermissionSetting : int32_t;

/// An online fixture that can put shared worlds on its server.
class CommunityFixture : public OnlineFixture {
protected:
    /// Uploads a world of the signed-in player, shared with the given access setting (0 view
    /// only, 1 by key, 2 open to all); answers its id. The server keeps whole seconds, so each
    /// world is left a little newer than the one before.
    int ShareWorld(const std::string& name, int setting = 0);
    /// Makes a world current without opening it: the player's own or another's, with this
    /// server id and access, and storage that keeps only its rule.
    std::shared_ptr<WorldModel> EnterWorld(int id, bool mine, WorldPermissionSetting setting);

    /// The signed-in player's server id, known once a world has been shared.
    int playerId = 0;
};

} // namespace palomir
