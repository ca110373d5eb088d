/*
 * Reads the rights of a world afresh from its row and answers from that copy, so a decision holds
 * only as long as the row is unchanged. Callers pass the visibility check first, then ask about
 * merging.
 */
#include "server/WorldAccess.h"

#include "server/ApiCall.h"
#include "server/Database.h"

namespace palomir {

std::optional<WorldAccess> WorldAccess::Load(Database& db, int64_t worldId)
{
    auto query = db.Prepare("SELECT id, user_id, world_setting, is_share, permission_key, "
                            "serialize_version FROM worlds WHERE id = ?");
    query->Bind(1, worldId);
    if (!query->Step()) {
        return std::nullopt;
    }
    // The values fill the struct by position, so the SELECT must list its columns in the order of
    // the fields.
    return WorldAccess{query->Int(0),      query->Int(1),  query->Int(2),
                       query->Int(3) != 0, query->Text(4), query->Int(5)};
}

WorldAccess WorldAccess::Visible(Database& db, int64_t worldId, int64_t caller)
{
    auto world = Load(db, worldId);
    if (!world) {
        throw ApiError(404, "no such world");
    }
    if (!world->CanSee(caller)) {
        throw ApiError(403, "this world is not shared");
    }
    return *world;
}

bool WorldAccess::CanMerge(int64_t caller, const std::optional<std::string>& key) const
{
    if (IsOwner(caller) || setting == ALL) {
        return true;
    }
    return setting == MODIFY_BY_KEY && key && KeyMatches(*key);
}

bool WorldAccess::KeyMatches(const std::string& key) const
{
    // An empty key never matches, even when the stored key is empty too.
    if (key.size() != permissionKey.size() || key.empty()) {
        return false;
    }
    // Differences are gathered without an early exit.
    unsigned char difference = 0;
    for (size_t i = 0; i < key.size(); ++i) {
        difference |= static_cast<unsigned char>(key[i] ^ permissionKey[i]);
    }
    return difference == 0;
}

} // namespace palomir
