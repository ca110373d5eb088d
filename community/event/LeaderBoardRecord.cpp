/*
 * Turns one JSON row into a record; a bad row yields nothing instead of an exception, so a caller
 * can skip it.
 */
#include "community/event/LeaderBoardRecord.h"

#include <nlohmann/json.hpp>

namespace palomir {

std::optional<LeaderBoardRecord> LeaderBoardRecord::FromJson(const Json& row)
{
    if (!row.is_object()) {
        return std::nullopt;
    }
    try {
        LeaderBoardRecord record;
        // at() throws when the key is absent, while value() falls back to its default but still
        // throws on a wrong type.
        record.user_id = row.at("user_id").get<int>();
        record.world_id = row.value("world_id", 0);
        record.record = row.at("record").get<float>();
        record.timestamp = row.value("timestamp", 0);
        // Without a user object the row is kept with an empty name and costume.
        if (const auto user = row.find("user"); user != row.end() && user->is_object()) {
            record.userName = user->value("name", std::string());
            if (const auto costume = user->find("costume");
                costume != user->end() && costume->is_object()) {
                record.costume = costume->value("url", std::string());
            }
        }
        return record;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

} // namespace palomir
