// Worlds: lists and records, creation and deletion, owner's settings, keys, likes and visits.
#include "server/Routes.h"

#include "platform/Crypto.h"
#include "server/ApiCall.h"
#include "server/ListQuery.h"
#include "server/SealedBlob.h"
#include "server/ServerContext.h"
#include "server/TrendingScore.h"
#include "server/WorldAccess.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace palomir {

namespace {

using Json = nlohmann::ordered_json;

// Counted in UTF-16 units by Utf16Units, while the biome, spawn point and key limits below compare
// plain byte sizes.
constexpr size_t MAX_WORLD_NAME_UNITS = 64;
constexpr size_t MAX_BIOME_NAME = 64;
constexpr size_t MAX_SPAWN_POINT = 64;
constexpr size_t MAX_CREATE_KEY = 64;
constexpr size_t MAX_THUMBNAIL = 4 << 20;
// The upload itself may have 64 MiB, and what it inflates to may have 512 MiB. Both bounds are
// needed, because a small compressed stream can expand to many times its size.
constexpr size_t MAX_WORLD_FILE = 64 << 20;
constexpr size_t MAX_WORLD_INFLATED = size_t{512} << 20;
constexpr int64_t MAX_SERIALIZE_VERSION = 1000;
constexpr int PERMISSION_KEY_LETTERS = 8;
constexpr int DEFAULT_LIST = 100;
constexpr int MAX_LIST = 100;

// WorldJson reads these columns by position, from 0 for the id to 21 for the creation key, so a
// new column belongs at the end or every later index moves. The question mark in the likes test
// comes before those of any WHERE clause, so the caller's id must be the first value bound.
const char* const WORLD_COLUMNS =
    "w.id, w.user_id, w.name, w.biome_name, w.seed, w.serialize_version, w.owner_version, "
    "w.world_setting, w.is_share, w.permission_key, w.spawn_point, w.thumbnail_token, "
    "w.path_token, w.path_md5, w.path_time, w.liked_all, w.visited_all, w.created_at, "
    "w.updated_at, u.name, "
    "EXISTS(SELECT 1 FROM likes l WHERE l.world_id = w.id AND l.user_id = ?), "
    "(SELECT k.create_key FROM world_create_keys k WHERE k.world_id = w.id LIMIT 1) "
    "FROM worlds w JOIN users u ON u.id = w.user_id";

// Turns the current row of a WORLD_COLUMNS query into the JSON sent to clients. It checks no
// access itself; the caller's id only decides whether the owner's fields are added.
Json WorldJson(const ApiCall& call, const Statement& row, int64_t caller)
{
    const auto owner = row.Int(1);
    Json world = {{"id", row.Int(0)},
                  {"user_id", owner},
                  {"name", row.Text(2)},
                  {"biome_name", row.Text(3)},
                  {"seed", row.Int(4)}};
    // The column holds a token into the files table, and clients get a URL built from it. The
    // field is left out when there is no picture.
    if (!row.IsNull(11)) {
        world["thumbnail"] = {{"url", {{"small", call.FileUrl(row.Text(11))}}}};
    }
    // A world whose spawn point was never set has none; an empty text would be a value.
    if (const auto spawn = row.Text(10); !spawn.empty()) {
        world["spawn_point"] = spawn;
    }
    world["world_setting"] = row.Int(7);
    // Region worlds have no data file; one migrated from a whole file keeps its last one.
    if (!row.IsNull(12)) {
        world["path"] = {{"url", call.FileUrl(row.Text(12))}, {"time", row.Int(14)}};
        world["path_md5"] = row.Text(13);
    }
    world["is_share"] = row.Int(8) != 0 ? 1 : 0;
    world["is_liked"] = row.Int(20) != 0;
    world["liked_all"] = row.Int(15);
    world["visited_all"] = row.Int(16);
    world["user"] = {{"id", owner}, {"name", row.Text(19)}};
    world["owner_version"] = row.Int(6);
    world["serialize_version"] = row.Int(5);
    // The permission key and the creation key go to the owner alone. Moving either out of this
    // block would show it to everyone who can list the world.
    if (owner == caller) {
        world["permission_key"] = row.Text(9);
        // The owner's device hides the world while its own copy, made when the creation's
        // answer was lost, waits to be uploaded into it.
        if (!row.IsNull(21)) {
            world["create_key"] = row.Text(21);
        }
    }
    world["created_at"] = row.Int(17);
    world["updated_at"] = row.Int(18);
    return world;
}

// Reads one world back for a reply. It tests only that the world exists, so handlers settle
// visibility or ownership first, and they hold the database lock around the call.
Json LoadWorldJson(ApiCall& call, int64_t worldId, int64_t caller)
{
    auto& db = call.Context().Store().Db();
    auto query = db.Prepare(std::string("SELECT ") + WORLD_COLUMNS + " WHERE w.id = ?");
    query->Bind(1, caller).Bind(2, worldId);
    if (!query->Step()) {
        throw ApiError(404, "no such world");
    }
    return WorldJson(call, *query, caller);
}

// Counts the UTF-16 length of UTF-8 text without converting it. Continuation bytes (10xxxxxx) are
// skipped, and a lead byte from 0xF0 up starts a four-byte character, which takes a surrogate
// pair. The seven bytes 61, C3 A9, F0 9F 98 80 give 1 + 1 + 2 = 4 units.
size_t Utf16Units(const std::string& text)
{
    size_t units = 0;
    for (auto c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) {
            units += byte >= 0xF0 ? 2 : 1;
        }
    }
    return units;
}

// Returns the name unchanged or ends the request with 400. CreateWorld passes an empty text for a
// missing name, so both cases fail here in the same way.
std::string CheckedName(const std::string& name)
{
    if (name.empty() || Utf16Units(name) > MAX_WORLD_NAME_UNITS) {
        throw ApiError(400, "a world name has 1 to 64 characters");
    }
    return name;
}

std::string NewPermissionKey()
{
    // No letters that read alike, because players type keys in.
    static constexpr char LETTERS[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::vector<uint8_t> raw(PERMISSION_KEY_LETTERS);
    Crypto::FillRandom(raw);
    std::string key;
    for (auto byte : raw) {
        // The table has 32 characters once its terminating zero is taken off. As 256 is a multiple
        // of 32, the remainder favours no letter; a table of another length could bring a bias.
        // Byte 35 gives 35 % 32 = 3, the letter D.
        key += LETTERS[byte % (sizeof(LETTERS) - 1)];
    }
    return key;
}

// Writes two lower-case digits for a byte, so 0x0A becomes "0a". Reuse compares this text with the
// stored path_md5, so a change of format would make old uploads look different.
std::string Md5Hex(const std::vector<uint8_t>& bytes)
{
    std::string hex;
    for (auto byte : Crypto::Md5(bytes)) {
        hex += fmt::format("{:02x}", byte);
    }
    return hex;
}

// A whole-file world as uploaded: compressed with its trailer, which must hold.
std::vector<uint8_t> CheckedWorldFile(const std::string& content)
{
    if (content.size() > MAX_WORLD_FILE) {
        throw ApiError(400, "the world file is too large");
    }
    std::vector<uint8_t> bytes(content.begin(), content.end());
    // Opening serves only as the test. The inflated payload is dropped, and the bytes returned are
    // the uploaded ones, still compressed and with their digest.
    if (!SealedBlob::Open(bytes, MAX_WORLD_INFLATED)) {
        throw ApiError(400, "the world file is damaged");
    }
    return bytes;
}

// A list of a few chosen worlds rather than a page of all shared ones.
bool IsNarrowList(const ApiCall& call)
{
    return call.Query("where_in") || call.Query("liked") == "1" || call.Query("field_search");
}

// Builds one SELECT from the client's filters, a visibility rule and the page. The list of values
// grows in the same order as the question marks appear in the text, so a condition and its value
// must be added together.
void ListWorlds(ApiCall& call)
{
    const auto caller = call.User();
    static constexpr ListColumn COLUMNS[] = {{"id", "w.id"},
                                             {"user_id", "w.user_id"},
                                             {"world_setting", "w.world_setting"},
                                             {"serialize_version", "w.serialize_version"},
                                             {"is_share", "w.is_share"},
                                             {"name", "w.name", true},
                                             {"biome_name", "w.biome_name", true},
                                             {"updated_at", "w.updated_at"},
                                             {"created_at", "w.created_at"},
                                             {"trending", "w.trending"},
                                             {"liked_all", "w.liked_all"},
                                             {"visited_all", "w.visited_all"}};
    ListQuery list(call, COLUMNS, DEFAULT_LIST, MAX_LIST);
    // The first value belongs to the likes test inside WORLD_COLUMNS, which stands before the
    // WHERE clause.
    std::vector<SqlValue> values = {caller};
    // The constant 1 is true for every row and lets each later condition start with AND, whether
    // or not the client sent filters.
    std::string where = " WHERE 1" + list.Conditions();
    values.insert(values.end(), list.Values().begin(), list.Values().end());

    const auto owner = list.Equality("user_id");
    const bool ownList = owner && ParseInt(*owner) == caller;
    // Three visibility rules follow. Player 7 asking for user_id 7 sees private worlds too; asking
    // for user_id 9 shows only the shared worlds of 9; asking for a single id shows it if it is
    // shared or belongs to 7. Without such a filter only shared worlds are listed, even when the
    // caller owns private ones.
    if (ownList) {
        // A player's own list is given whole, shared or not.
        list.Unlimit();
    } else if (owner || list.Equality("id")) {
        where += " AND (w.is_share = 1 OR w.user_id = ?)";
        values.push_back(caller);
    } else if (IsNarrowList(call)) {
        // A few worlds picked by id, likes or name: walking the shared worlds in page order to
        // find them would visit every shared world, so the shared flag must not choose the index.
        where += " AND +w.is_share = 1";
    } else {
        where += " AND w.is_share = 1";
    }
    // This narrows the rule chosen above and does not replace it: in a plain list of liked worlds,
    // one that its owner has stopped sharing since the like drops out.
    if (call.Query("liked") == "1") {
        // Driven from the caller's likes, not tested for every shared world.
        where += " AND w.id IN (SELECT k.world_id FROM likes k WHERE k.user_id = ?)";
        values.push_back(caller);
    }
    if (call.Query("chosen") == "1") {
        where += " AND w.chosen = 1";
    }
    const auto sql = std::string("SELECT ") + WORLD_COLUMNS + where +
                     list.OrderBy("w.updated_at DESC", "w.id") + list.Page(values);
    Json worlds = Json::array();
    auto& db = call.Context().Store().Db();
    // Held from the preparation until the last row is read, because the handlers share the store's
    // one database object.
    auto lock = db.Lock();
    auto query = db.Prepare(sql);
    query->BindAll(values);
    while (query->Step()) {
        worlds.push_back(WorldJson(call, *query, caller));
    }
    call.Reply(worlds);
}

void GetWorld(ApiCall& call)
{
    const auto caller = call.User();
    const auto worldId = call.PathId();
    auto& db = call.Context().Store().Db();
    auto lock = db.Lock();
    // The result is not used here, so a refusal can only reach the client as an exception. The
    // check and the read share one lock, so that the world cannot change between them through
    // another handler that takes it.
    WorldAccess::Visible(db, worldId, caller);
    call.Reply(LoadWorldJson(call, worldId, caller));
}

// The world that an earlier request with the caller's creation key made, if it still exists.
std::optional<int64_t> WorldOfCreateKey(Database& db, int64_t caller, const std::string& key)
{
    // The primary key of the table is the pair of player and key, so at most one row matches, and
    // the same key text sent by another player finds nothing here.
    auto query =
        db.Prepare("SELECT world_id FROM world_create_keys WHERE user_id = ? AND create_key = ?");
    query->Bind(1, caller).Bind(2, key);
    if (!query->Step()) {
        return std::nullopt;
    }
    return query->Int(0);
}

// What a repeated creation does with the world its key found: nothing (the same request again,
// or the same upload again), or give it the uploaded file when nothing was ever stored in it.
// False when the world holds something else: the upload then becomes a world of its own.
bool Reuse(ServerStore& store, int64_t worldId, const std::optional<std::vector<uint8_t>>& file,
           const std::string& name, const std::string& biome, int64_t version, int64_t now)
{
    // The name and biome of a repeated request without a file are ignored: the world keeps what it
    // has by now, including later edits by its owner.
    if (!file) {
        return true;
    }
    auto world = store.Db().Prepare(
        "SELECT path_token, path_md5, "
        "EXISTS(SELECT 1 FROM regions r WHERE r.world_id = w.id) FROM worlds w WHERE id = ?");
    world->Bind(1, worldId);
    // With no such world the caller goes on to create a new one and points the key at it.
    if (!world->Step()) {
        return false;
    }
    const auto md5 = Md5Hex(*file);
    // No whole file is stored. Region rows still count as content, and an upload must not cover
    // them, so only a world with neither takes the file.
    if (world->IsNull(0)) {
        if (world->Int(2) != 0) {
            return false;
        }
        const auto token = store.NewFileToken();
        store.PutFile(token, *file);
        store.Db()
            .Prepare("UPDATE worlds SET name = ?, biome_name = ?, serialize_version = ?, "
                     "path_token = ?, path_md5 = ?, path_time = ?, updated_at = ? WHERE id = ?")
            ->Bind(1, name)
            .Bind(2, biome)
            .Bind(3, version)
            .Bind(4, token)
            .Bind(5, md5)
            .Bind(6, now)
            .Bind(7, now)
            .Bind(8, worldId)
            .Run();
        return true;
    }
    // An equal digest means the same upload arrived again, so the stored file and its time stay as
    // they are. A different one makes the caller create a separate world instead of overwriting
    // this one.
    return world->Text(1) == md5;
}

// Checks all fields before the transaction starts, then either finds the world of an earlier
// request by its creation key or inserts a new one. Both paths set worldId, and the reply is read
// back from the database, so a repeated request gets the same kind of answer as the first.
void CreateWorld(ApiCall& call)
{
    const auto caller = call.User();
    auto& context = call.Context();
    auto& store = context.Store();
    const auto name = CheckedName(call.Field("name").value_or(""));
    const auto biome = call.Field("biome_name").value_or("");
    if (biome.size() > MAX_BIOME_NAME) {
        throw ApiError(400, "bad biome name");
    }
    const auto seed = call.IntField("seed").value_or(0);
    // A world uploaded without a version is a whole-file world.
    const auto version = call.IntField("serialize_version").value_or(0);
    // The seed is read as 64 bits but must fit a signed 32-bit integer. The limits themselves are
    // accepted.
    if (version < 0 || version > MAX_SERIALIZE_VERSION || seed < INT32_MIN || seed > INT32_MAX) {
        throw ApiError(400, "bad version or seed");
    }
    // Optional: devices that send none get a new world for every request.
    const auto createKey = call.Field("create_key");
    // A missing key is allowed and means no protection against repeats, but a key that is sent
    // must not be empty.
    if (createKey && (createKey->empty() || createKey->size() > MAX_CREATE_KEY)) {
        throw ApiError(400, "bad creation key");
    }
    std::optional<std::vector<uint8_t>> file;
    if (auto content = call.Field("world")) {
        file = CheckedWorldFile(*content);
    }
    const auto now = context.NowSeconds();
    int64_t worldId = 0;
    // The key lookup and both inserts belong to one transaction. Apart, two copies of a request
    // could both find no world and each create one.
    store.Db().Transaction([&] {
        if (createKey) {
            const auto earlier = WorldOfCreateKey(store.Db(), caller, *createKey);
            if (earlier && Reuse(store, *earlier, file, name, biome, version, now)) {
                worldId = *earlier;
                return;
            }
        }
        worldId = store.NewId("world");
        std::optional<std::string> token;
        if (file) {
            token = store.NewFileToken();
            store.PutFile(*token, *file);
        }
        // Without a file the token and digest are NULL and the time is 0. WorldJson tests the
        // token for NULL to leave the path out, and Reuse does so to see that a later upload may
        // still fill the world.
        store.Db()
            .Prepare("INSERT INTO worlds(id, user_id, name, biome_name, seed, serialize_version, "
                     "permission_key, path_token, path_md5, path_time, created_at, updated_at) "
                     "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            ->Bind(1, worldId)
            .Bind(2, caller)
            .Bind(3, name)
            .Bind(4, biome)
            .Bind(5, seed)
            .Bind(6, version)
            .Bind(7, NewPermissionKey())
            .Bind(8, token ? SqlValue(*token) : SqlValue(nullptr))
            .Bind(9, file ? SqlValue(Md5Hex(*file)) : SqlValue(nullptr))
            .Bind(10, file ? now : 0)
            .Bind(11, now)
            .Bind(12, now)
            .Run();
        // The key may already have a row when Reuse refused the earlier world. If key K led to
        // world 10, which holds regions, an upload with K creates world 11 and K moves to 11.
        // Sending that upload again finds 11 with an equal digest and creates nothing more.
        if (createKey) {
            store.Db()
                .Prepare("INSERT INTO world_create_keys(user_id, create_key, world_id) "
                         "VALUES(?, ?, ?) ON CONFLICT(user_id, create_key) DO UPDATE SET "
                         "world_id = excluded.world_id")
                ->Bind(1, caller)
                .Bind(2, *createKey)
                .Bind(3, worldId)
                .Run();
        }
    });
    auto lock = store.Db().Lock();
    call.Reply(LoadWorldJson(call, worldId, caller));
}

// Removes a world together with its stored files. Existence and ownership are checked inside the
// transaction that deletes, so a missing world answers 404 and someone else's answers 403 before
// any row is touched.
void DeleteWorld(ApiCall& call)
{
    const auto caller = call.User();
    const auto worldId = call.PathId();
    auto& store = call.Context().Store();
    store.Db().Transaction([&] {
        const auto world = WorldAccess::Load(store.Db(), worldId);
        if (!world) {
            throw ApiError(404, "no such world");
        }
        if (!world->IsOwner(caller)) {
            throw ApiError(403, "only the owner deletes a world");
        }
        // The files table has no reference to worlds, so its rows do not go with the world and
        // must be deleted by token. The tokens are gathered first, because the region rows that
        // name them are declared to cascade away with the world row.
        std::vector<std::string> tokens;
        // Both halves of the union must have three columns, hence the NULL for regions. A world
        // with only a thumbnail and two regions holding both files gives 1 + 2 * 2 = 5 tokens.
        auto files = store.Db().Prepare(
            "SELECT thumbnail_token, path_token, creature_token FROM worlds WHERE id = ? UNION ALL "
            "SELECT block_token, meta_token, NULL FROM regions WHERE world_id = ?");
        files->Bind(1, worldId).Bind(2, worldId);
        while (files->Step()) {
            for (int i = 0; i < 3; ++i) {
                if (!files->IsNull(i)) {
                    tokens.push_back(files->Text(i));
                }
            }
        }
        for (const auto& token : tokens) {
            store.DeleteFile(token);
        }
        // Regions, likes, visits, comments and creation keys refer to this row with ON DELETE
        // CASCADE, so they have no statements of their own here. The id stays in issued_ids and is
        // not given out again.
        store.Db().Prepare("DELETE FROM worlds WHERE id = ?")->Bind(1, worldId).Run();
    });
    call.Reply(Json{{"id", worldId}});
}

void UpdateWorld(ApiCall& call)
{
    const auto caller = call.User();
    const auto worldId = call.PathId();
    auto& store = call.Context().Store();

    // Only the fields sent change; each is checked before anything is written.
    std::vector<std::pair<std::string, SqlValue>> changes;
    if (auto share = call.IntField("is_share")) {
        if (*share != 0 && *share != 1) {
            throw ApiError(400, "\"is_share\" is 0 or 1");
        }
        changes.emplace_back("is_share", *share);
    }
    if (auto name = call.Field("name")) {
        changes.emplace_back("name", CheckedName(*name));
    }
    if (auto setting = call.IntField("world_setting")) {
        if (*setting < WorldAccess::VIEW_ONLY || *setting > WorldAccess::ALL) {
            throw ApiError(400, "\"world_setting\" is 0, 1 or 2");
        }
        changes.emplace_back("world_setting", *setting);
    }
    // An empty text passes the check and clears the spawn point, since WorldJson leaves an empty
    // one out.
    if (auto spawn = call.Field("spawn_point")) {
        if (spawn->size() > MAX_SPAWN_POINT) {
            throw ApiError(400, "bad spawn point");
        }
        changes.emplace_back("spawn_point", *spawn);
    }
    if (auto version = call.IntField("serialize_version")) {
        if (*version < 0 || *version > MAX_SERIALIZE_VERSION) {
            throw ApiError(400, "bad serialize version");
        }
        changes.emplace_back("serialize_version", *version);
    }
    if (auto seed = call.IntField("seed")) {
        if (*seed < INT32_MIN || *seed > INT32_MAX) {
            throw ApiError(400, "bad seed");
        }
        changes.emplace_back("seed", *seed);
    }
    // The field holds the picture's bytes. Leaving it out keeps the old picture, and an empty one
    // is refused, so a thumbnail can be replaced here but not removed.
    std::optional<std::string> thumbnail = call.Field("thumbnail");
    if (thumbnail && (thumbnail->empty() || thumbnail->size() > MAX_THUMBNAIL)) {
        throw ApiError(400, "bad thumbnail");
    }

    store.Db().Transaction([&] {
        // The owner is checked in the same transaction as the writes. Fields are validated
        // earlier, so a request with a bad field fails with 400 even for a player who does not own
        // the world.
        const auto world = WorldAccess::Load(store.Db(), worldId);
        if (!world) {
            throw ApiError(404, "no such world");
        }
        if (!world->IsOwner(caller)) {
            throw ApiError(403, "only the owner changes a world");
        }
        if (thumbnail) {
            // A new name for every picture, so that caches of the old one never show it.
            auto old = store.Db().Prepare("SELECT thumbnail_token FROM worlds WHERE id = ?");
            old->Bind(1, worldId);
            if (old->Step() && !old->IsNull(0)) {
                store.DeleteFile(old->Text(0));
            }
            const auto token = store.NewFileToken();
            store.PutFile(token, std::vector<uint8_t>(thumbnail->begin(), thumbnail->end()));
            // Added to the list only now, because the file must not be stored before ownership is
            // known. The loop below then writes the token like the other columns.
            changes.emplace_back("thumbnail_token", token);
        }
        // Column names cannot be bound as values, so they are joined into the SQL. They are the
        // literals written in this function and never text from the request; the values sent are
        // bound.
        for (const auto& [column, value] : changes) {
            store.Db()
                .Prepare("UPDATE worlds SET " + column + " = ? WHERE id = ?")
                ->Bind(1, value)
                .Bind(2, worldId)
                .Run();
        }
    });
    auto lock = store.Db().Lock();
    call.Reply(LoadWorldJson(call, worldId, caller));
}

// Overwrites the key and leaves world_setting alone, so the new key has an effect in CheckKey only
// while the world is set to MODIFY_BY_KEY. The key is returned directly, without loading the world
// again.
void ResetKey(ApiCall& call)
{
    const auto caller = call.User();
    const auto worldId = call.PathId();
    auto& store = call.Context().Store();
    const auto key = NewPermissionKey();
    store.Db().Transaction([&] {
        const auto world = WorldAccess::Load(store.Db(), worldId);
        if (!world) {
            throw ApiError(404, "no such world");
        }
        if (!world->IsOwner(caller)) {
            throw ApiError(403, "only the owner resets the key");
        }
        store.Db()
            .Prepare("UPDATE worlds SET permission_key = ? WHERE id = ?")
            ->Bind(1, key)
            .Bind(2, worldId)
            .Run();
    });
    call.Reply(Json{{"id", worldId}, {"permission_key", key}});
}

void CheckKey(ApiCall& call)
{
    call.User();
    const auto worldId = call.IntField("world_id");
    const auto key = call.Field("permission_key");
    if (!worldId || !key) {
        throw ApiError(400, "\"world_id\" and \"permission_key\" are needed");
    }
    auto& db = call.Context().Store().Db();
    auto lock = db.Lock();
    const auto world = WorldAccess::Load(db, *worldId);
    // A missing world, a world in another mode and a wrong key all give the same 403 with a false
    // status, so the reply does not tell which it was.
    const bool valid =
        world && world->setting == WorldAccess::MODIFY_BY_KEY && world->KeyMatches(*key);
    call.Reply(valid ? 200 : 403, Json{{"status", valid}});
}

// Adds or removes the caller's like and keeps the row, the counter and the trending score in step
// within one transaction. Both directions answer with the world as it stands afterwards.
void SetLike(ApiCall& call, bool liked)
{
    const auto caller = call.User();
    const auto worldId = call.PathId();
    auto& context = call.Context();
    auto& db = context.Store().Db();
    db.Transaction([&] {
        WorldAccess::Visible(db, worldId, caller);
        // Liking twice, or unliking what was never liked, changes nothing.
        int64_t change = 0;
        if (liked) {
            db.Prepare("INSERT OR IGNORE INTO likes(user_id, world_id, created_at) VALUES(?, ?, ?)")
                ->Bind(1, caller)
                .Bind(2, worldId)
                .Bind(3, context.NowSeconds())
                .Run();
            // Must be read right after the statement, before another write replaces the count. It
            // is 1 for a new like and 0 for a repeated one: from 5 likes, liking twice gives 6 and
            // 6, and unliking returns to 5.
            change = db.Changes();
        } else {
            db.Prepare("DELETE FROM likes WHERE user_id = ? AND world_id = ?")
                ->Bind(1, caller)
                .Bind(2, worldId)
                .Run();
            change = -db.Changes();
        }
        // The count moves by the change rather than being recounted: a baked world starts
        // with likes that have no rows.
        db.Prepare("UPDATE worlds SET liked_all = MAX(liked_all + ?, 0) WHERE id = ?")
            ->Bind(1, change)
            .Bind(2, worldId)
            .Run();
        // Follows the update of the counter inside the same transaction, so the score and the
        // count are committed together.
        TrendingScore::Refresh(db, worldId);
    });
    auto lock = db.Lock();
    call.Reply(LoadWorldJson(call, worldId, caller));
}

void Visit(ApiCall& call)
{
    const auto caller = call.User();
    const auto worldId = call.PathId();
    auto& db = call.Context().Store().Db();
    db.Transaction([&] {
        const auto world = WorldAccess::Visible(db, worldId, caller);
        // Owners do not raise their own counter, though they get the same reply. For others each
        // request adds one to visited_all, with no test here for an earlier visit by the same
        // player.
        if (!world.IsOwner(caller)) {
            db.Prepare("UPDATE worlds SET visited_all = visited_all + 1 WHERE id = ?")
                ->Bind(1, worldId)
                .Run();
            TrendingScore::AddVisit(db, worldId, caller, call.Context().NowSeconds());
        }
    });
    auto lock = db.Lock();
    call.Reply(LoadWorldJson(call, worldId, caller));
}

} // namespace

// Connects the paths to the handlers above. The id patterns accept digits only, so a word such as
// check-permission-key cannot be taken for a world id. Liking and unliking share one handler and
// differ in the flag their lambdas pass.
void Routes::Worlds(httplib::Server& server, ServerContext& context)
{
    Api(server, context, "GET", "/worlds", ListWorlds);
    Api(server, context, "POST", "/worlds", CreateWorld);
    Api(server, context, "GET", R"(/worlds/(\d+))", GetWorld);
    Api(server, context, "DELETE", R"(/worlds/(\d+))", DeleteWorld);
    Api(server, context, "POST", R"(/worlds/update/(\d+))", UpdateWorld);
    Api(server, context, "POST", R"(/worlds/reset/(\d+))", ResetKey);
    Api(server, context, "POST", "/worlds/check-permission-key", CheckKey);
    Api(server, context, "PUT", R"(/worlds/like/(\d+))",
        [](ApiCall& call) { SetLike(call, true); });
    Api(server, context, "PUT", R"(/worlds/unlike/(\d+))",
        [](ApiCall& call) { SetLike(call, false); });
    Api(server, context, "PUT", R"(/worlds/visit/(\d+))", Visit);
}

} // namespace palomir
