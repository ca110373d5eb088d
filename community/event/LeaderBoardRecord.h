// One run time of the event leaderboard, as the server lists it.
#pragma once

#include "platform/Json.h"

#include <optional>
#include <string>

namespace palomir {

/// A row of the server's leaderboard list.
struct LeaderBoardRecord {
    int user_id = 0;
    int world_id = 0;
    /// The run time in seconds.
    float record = 0.0f;
    int timestamp = 0;
    /// From the nested user object.
    std::string userName;
    /// The address of the player's costume file; empty when they have none.
    std::string costume;

    /// Nothing when a field the board shows is missing or of another type.
    static std::optional<LeaderBoardRecord> FromJson(const Json& row);
};

} // namespace palomir
