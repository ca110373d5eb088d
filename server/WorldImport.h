// The worlds a new server holds from the start, baked at build time.
#pragma once

#include <cstdint>
#include <string>

namespace palomir {

class ServerStore;

/// Imports baked worlds: each folder under the import folder holds one, as "world.json" (the
/// world's record and its owner), "regions.bin" (its cells and metadata as a sealed commit)
/// and, when it has one, "thumbnail.jpg". Each world is imported once for the life of the
/// database, with its own id, under an account of the game's own that no device can log in
/// to; a world deleted later stays deleted.
class WorldImport {
public:
    static constexpr const char* MANIFEST = "world.json";
    static constexpr const char* REGIONS = "regions.bin";
    static constexpr const char* THUMBNAIL = "thumbnail.jpg";

    /// Imports every world of `folder` not imported before; a missing folder holds none. A
    /// world that cannot be read is logged and skipped, and tried again at the next start.
    /// Answers how many were imported.
    static int ImportFolder(ServerStore& store, const std::string& folder, int64_t nowMillis);
    /// Imports one world's folder in one transaction. Throws `std::runtime_error` naming what
    /// is wrong; nothing is stored then.
    static void ImportWorld(ServerStore& store, const std::string& worldFolder, int64_t nowMillis);
};

} // namespace palomir
