/*
 * Serves pairs from a static map and goes to disk only for a key not yet in it, so a file changed
 * later in the run goes unnoticed. The map entry is added last: a read that throws leaves none,
 * and the next request tries again.
 */
#include "foundation/files/CollectionPrefs.h"

#include "foundation/files/DataManager.h"
#include "platform/Files.h"

#include <cstring>
#include <map>

namespace palomir {
namespace {

constexpr size_t PAIR_SIZE = 8;

std::map<std::string, std::vector<std::pair<int, int>>>& Cache()
{
    static std::map<std::string, std::vector<std::pair<int, int>>> cache;
    return cache;
}

} // namespace

const std::vector<std::pair<int, int>>& CollectionPrefs::GetCollection(const std::string& key)
{
    auto& cache = Cache();
    if (const auto found = cache.find(key); found != cache.end()) {
        return found->second;
    }
    const std::string folder =
        DataManager::PersistentDataPath() + "/" + COLLECTION_PREFS_FOLDER + "/";
    const std::string path = folder + key;
    Files::CreateFolder(folder);
    auto bytes = Files::Read(path);
    if (!bytes) {
        Files::Write(path, {});
        bytes.emplace();
    }
    std::vector<std::pair<int, int>> pairs;
    // Only whole pairs pass the test: 20 bytes give pairs at 0 and 8, and offset 16 stops the loop
    // because 24 exceeds 20.
    for (size_t offset = 0; offset + PAIR_SIZE <= bytes->size(); offset += PAIR_SIZE) {
        int32_t first = 0;
        int32_t second = 0;
        std::memcpy(&first, bytes->data() + offset, sizeof(first));
        std::memcpy(&second, bytes->data() + offset + 4, sizeof(second));
        pairs.emplace_back(first, second);
    }
    // Map nodes do not move, so references returned earlier stay valid as other keys are added.
    return cache.emplace(key, std::move(pairs)).first->second;
}

void CollectionPrefs::AddToCollection(const std::string& key, const std::string& hash, int value)
{}

int CollectionPrefs::Get(const std::string& key, const std::string& hash)
{
    return 0;
}

} // namespace palomir
