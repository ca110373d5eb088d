// A per-run cache of integer pairs kept in files under the data folder.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace palomir {

/// Arrays of integer pairs by key, each in the file data folder + "/Prefs/" + key as two
/// little-endian 32-bit integers a pair. Read once a run, then served from the cache. Main
/// thread only.
class CollectionPrefs {
public:
    static constexpr const char* COLLECTION_PREFS_FOLDER = "Prefs";

    /// The pairs of a key; on its first request the file is read (and made, empty, when
    /// missing). A trailing part of a pair is ignored.
    static const std::vector<std::pair<int, int>>& GetCollection(const std::string& key);
    /// Adding is not built: it does nothing.
    static void AddToCollection(const std::string& key, const std::string& hash, int value);
    /// Always 0.
    static int Get(const std::string& key, const std::string& hash);
};

} // namespace palomir
