// Who may do what with a world.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace palomir {

class Database;

/// The rights-bearing part of a world's row.
struct WorldAccess {
    int64_t id = 0;
    int64_t ownerId = 0;
    int64_t setting = 0;
    bool isShare = false;
    std::string permissionKey;
    int64_t serializeVersion = 0;

    static constexpr int64_t VIEW_ONLY = 0;
    static constexpr int64_t MODIFY_BY_KEY = 1;
    static constexpr int64_t ALL = 2;

    /// Nothing when there is no such world. Call with the database locked.
    static std::optional<WorldAccess> Load(Database& db, int64_t worldId);
    /// Loads the world or ends the call: 404 when missing, 403 when `caller` may not see it.
    static WorldAccess Visible(Database& db, int64_t worldId, int64_t caller);

    bool IsOwner(int64_t caller) const { return caller == ownerId; }
    /// An unshared world is its owner's alone.
    bool CanSee(int64_t caller) const { return isShare || IsOwner(caller); }
    /// The owner; anybody under "all"; the holder of the current key under "modify by key".
    bool CanMerge(int64_t caller, const std::optional<std::string>& key) const;
    /// Compares a key without telling by its timing how much of it matched.
    bool KeyMatches(const std::string& key) const;
    /// The height of the world's chunks in cells: older worlds are 90 high.
    int ChunkHeight() const { return serializeVersion < 10 ? 90 : 128; }
};

} // namespace palomir
