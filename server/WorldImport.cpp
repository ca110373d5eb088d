/*
 * Turns baked folders into rows of the database, one transaction for each world. The pass over the
 * folders skips those already marked, and catches each failure so that the remaining worlds still
 * get their turn. A single import reads and checks its files before the transaction opens, then
 * writes the owner, the thumbnail, the world, its seeded visits and its regions.
 */
#include "server/WorldImport.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "server/RegionMerge.h"
#include "server/SealedBlob.h"
#include "server/ServerStore.h"
#include "server/TrendingScore.h"
#include "storage/format/CommitFormat.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace palomir {

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// The folder's name is appended, not the world's id, so a renamed folder counts as a new one.
constexpr const char* IMPORTED_SETTING = "imported_world:";
constexpr const char* OWNER_DEVICE_PREFIX = "game:";
constexpr size_t OWNER_SECRET_BYTES = 16;
constexpr size_t PERMISSION_KEY_BYTES = 8;
constexpr int CELLS_PER_LAYER = 256;
// This version and the two heights must agree with WorldAccess::ChunkHeight, which answers the
// same question for stored worlds.
constexpr int FIRST_TALL_VERSION = 10;
constexpr int TALL_HEIGHT = 128;
constexpr int SHORT_HEIGHT = 90;
// 256 shifted by 20 bits is 268,435,456 bytes, the limit handed to the opening of the sealed
// regions.
constexpr size_t MAX_REGION_BYTES = size_t{256} << 20;

// Throws when the file cannot be read, so callers need not tell a failed read from an empty file.
std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    std::optional<std::string> text = Files::ReadText(path.string());
    if (!text) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return std::vector<uint8_t>(text->begin(), text->end());
}

Json ReadManifest(const fs::path& folder)
{
    const std::vector<uint8_t> bytes = ReadBytes(folder / WorldImport::MANIFEST);
    // The last argument turns off parse exceptions: broken JSON yields a discarded value, which
    // the is_object test below rejects with the same message as a missing field.
    Json manifest = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!manifest.is_object() || !manifest.contains("id") || !manifest["id"].is_number_integer() ||
        !manifest.contains("name") || !manifest["name"].is_string() ||
        !manifest.contains("owner") || !manifest["owner"].is_object()) {
        throw std::runtime_error(folder.string() + ": the record needs an id, a name and an owner");
    }
    return manifest;
}

/// The game's own account of that key, made on first use. Its device id carries a secret, so
/// no device login can ever reach it.
int64_t OwnerAccount(ServerStore& store, const Json& owner, int64_t nowSeconds)
{
    // Both default to empty when absent, so a missing field and an empty one fail alike.
    const std::string key = owner.value("key", std::string());
    const std::string name = owner.value("name", std::string());
    if (key.empty() || name.empty()) {
        throw std::runtime_error("the owner needs a key and a name");
    }
    // The closing colon keeps keys apart: "game:ab:" is no prefix of an account made for the key
    // "abc".
    const std::string prefix = std::string(OWNER_DEVICE_PREFIX) + key + ":";
    // Only the leading part is compared, as the secret after it is not known here. Unlike LIKE,
    // this gives % and _ in a key no special meaning.
    auto find = store.Db().Prepare("SELECT id FROM users WHERE substr(device_id, 1, ?) = ?");
    find->Bind(1, static_cast<int64_t>(prefix.size())).Bind(2, prefix);
    // An account found is used as it stands; a different name in a later manifest does not rename
    // it.
    if (find->Step()) {
        return find->Int(0);
    }
    const int64_t userId = store.NewId("user");
    store.Db()
        .Prepare("INSERT INTO users(id, device_id, name, is_change_name, created_at) "
                 "VALUES(?, ?, ?, 1, ?)")
        ->Bind(1, userId)
        .Bind(2, prefix + store.RandomHex(OWNER_SECRET_BYTES))
        .Bind(3, name)
        .Bind(4, nowSeconds)
        .Run();
    return userId;
}

} // namespace

int WorldImport::ImportFolder(ServerStore& store, const std::string& folder, int64_t nowMillis)
{
    std::error_code error;
    // With the error code passed in, a missing folder answers false instead of throwing.
    if (folder.empty() || !fs::is_directory(folder, error)) {
        return 0;
    }
    std::vector<fs::path> worlds;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_directory()) {
            worlds.push_back(entry.path());
        }
    }
    // Directory order is unspecified. Sorting makes runs repeatable: when two new folders carry
    // the same id, the first by path is imported and the second is refused.
    std::sort(worlds.begin(), worlds.end());
    int imported = 0;
    for (const fs::path& world : worlds) {
        const std::string setting = IMPORTED_SETTING + world.filename().string();
        if (!store.Setting(setting).empty()) {
            continue;
        }
        try {
            ImportWorld(store, world.string(), nowMillis);
            // Marked only after the import has returned, so a world that threw has no mark and is
            // tried again.
            store.SetSetting(setting, "1");
            ++imported;
        } catch (const std::exception& failure) {
            Log::Error("Server: the world in {} is not imported: {}", world.string(),
                       failure.what());
        }
    }
    if (imported > 0) {
        Log::Info("Server: {} baked worlds imported", imported);
    }
    return imported;
}

void WorldImport::ImportWorld(ServerStore& store, const std::string& worldFolder, int64_t nowMillis)
{
    const fs::path folder = worldFolder;
    const Json manifest = ReadManifest(folder);
    const int64_t worldId = manifest["id"].get<int64_t>();
    const int version = manifest.value("serialize_version", 0);
    // A manifest without a version counts as 0 and is short: 90 × 256 = 23,040 cells in a chunk,
    // against 32,768 for a tall one. The reader below needs the right number to split the bytes.
    const int height = version < FIRST_TALL_VERSION ? SHORT_HEIGHT : TALL_HEIGHT;
    const std::vector<uint8_t> sealed = ReadBytes(folder / REGIONS);
    const auto bytes = SealedBlob::Open(sealed, MAX_REGION_BYTES);
    if (!bytes) {
        throw std::runtime_error("the regions' trailer or stream is damaged");
    }
    const std::optional<Commit> commit = CommitFormat::Read(*bytes, height * CELLS_PER_LAYER);
    if (!commit) {
        throw std::runtime_error("the regions' lengths do not match their bytes");
    }
    // A world may lack a thumbnail, but one that is there and cannot be read fails the whole
    // import.
    std::optional<std::vector<uint8_t>> thumbnail;
    if (fs::exists(folder / THUMBNAIL)) {
        thumbnail = ReadBytes(folder / THUMBNAIL);
    }
    // Rows and visits are stamped in seconds, while the region merge at the end takes the
    // milliseconds.
    const int64_t nowSeconds = nowMillis / 1000;
    store.Db().Transaction([&] {
        auto taken = store.Db().Prepare("SELECT 1 FROM worlds WHERE id = ?");
        taken->Bind(1, worldId);
        if (taken->Step()) {
            throw std::runtime_error("world " + std::to_string(worldId) + " exists already");
        }
        // Ids are drawn at random: a baked one must never be drawn again for another world.
        store.Db()
            .Prepare("INSERT OR IGNORE INTO issued_ids(id, kind) VALUES(?, 'world')")
            ->Bind(1, worldId)
            .Run();
        // Looked up or made inside the transaction, so a failed import leaves no new account
        // behind.
        const int64_t owner = OwnerAccount(store, manifest["owner"], nowSeconds);
        std::optional<std::string> thumbnailToken;
        if (thumbnail) {
            thumbnailToken = store.NewFileToken();
            store.PutFile(*thumbnailToken, *thumbnail);
        }
        const std::string rule = manifest.value("world_rule", std::string());
        // The bind numbers follow the column list, so a new column means renumbering those after
        // it. The trending value starts at 0 and is replaced by the seeding below.
        store.Db()
            .Prepare("INSERT INTO worlds(id, user_id, name, biome_name, seed, serialize_version, "
                     "world_setting, is_share, chosen, permission_key, spawn_point, "
                     "thumbnail_token, world_rule, liked_all, visited_all, trending, created_at, "
                     "updated_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            ->Bind(1, worldId)
            .Bind(2, owner)
            .Bind(3, manifest["name"].get<std::string>())
            .Bind(4, manifest.value("biome_name", std::string()))
            .Bind(5, manifest.value("seed", int64_t{0}))
            .Bind(6, int64_t{version})
            .Bind(7, manifest.value("world_setting", int64_t{0}))
            .Bind(8, manifest.value("is_share", int64_t{0}))
            .Bind(9, manifest.value("chosen", int64_t{0}))
            .Bind(10, store.RandomHex(PERMISSION_KEY_BYTES))
            .Bind(11, manifest.value("spawn_point", std::string()))
            .Bind(12, thumbnailToken ? SqlValue(*thumbnailToken) : SqlValue(nullptr))
            .Bind(13, rule.empty() ? SqlValue(nullptr) : SqlValue(rule))
            .Bind(14, manifest.value("liked_all", int64_t{0}))
            .Bind(15, manifest.value("visited_all", int64_t{0}))
            .Bind(16, int64_t{0})
            .Bind(17, nowSeconds)
            .Bind(18, nowSeconds)
            .Run();
        // Must follow the insert, because the refresh in it updates the world's row and would find
        // none. 100 visits and 20 likes log 140 visits, while visited_all and liked_all keep the
        // plain counts.
        TrendingScore::Seed(store.Db(), worldId, owner, manifest.value("visited_all", int64_t{0}),
                            manifest.value("liked_all", int64_t{0}), nowSeconds);
        // Still inside the transaction: an exception here takes back the row, the thumbnail and
        // the visits as well.
        RegionMerge::Apply(store, worldId, *commit, nowMillis);
    });
}

} // namespace palomir
