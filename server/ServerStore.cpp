/*
 * Keeps the server's data in one SQLite database: it creates the schema, issues ids and tokens,
 * and stores files and settings as rows. Other tables refer to a file by its random token, so
 * whoever replaces or drops a token must also delete the file. The methods here take no lock and,
 * apart from the creation of the schema, open no transaction; callers do that, and so can join
 * several calls into one atomic change.
 */
#include "server/ServerStore.h"

#include "server/TrendingScore.h"

#include <filesystem>
#include <stdexcept>

namespace palomir {

namespace {

// Ids stay below this value, so they fit a signed 32-bit integer, whose largest value is
// 2,147,483,647.
constexpr int64_t ID_LIMIT = 2'000'000'000;
constexpr size_t FILE_TOKEN_BYTES = 24;
constexpr int ID_ATTEMPTS = 64;

// Run at every start, so each statement must tolerate what already exists. A column added to a
// CREATE TABLE here does not reach a database that has the table; that takes a separate upgrade.
// The indexes starting with is_share continue with a sort column and the id, so that a page of
// shared worlds can be read in order without sorting them all.
const char* const SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS issued_ids (id INTEGER PRIMARY KEY, kind TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS files (token TEXT PRIMARY KEY, data BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS users (
    id INTEGER PRIMARY KEY,
    device_id TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    is_change_name INTEGER NOT NULL DEFAULT 0,
    points TEXT,
    points_time INTEGER NOT NULL DEFAULT 0,
    costume_token TEXT,
    costume_time INTEGER NOT NULL DEFAULT 0,
    inventory_token TEXT,
    inventory_time INTEGER NOT NULL DEFAULT 0,
    equipping_info TEXT,
    created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS tokens (
    hash TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS worlds (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    name TEXT NOT NULL,
    biome_name TEXT NOT NULL DEFAULT '',
    seed INTEGER NOT NULL DEFAULT 0,
    serialize_version INTEGER NOT NULL DEFAULT 0,
    owner_version INTEGER NOT NULL DEFAULT 0,
    world_setting INTEGER NOT NULL DEFAULT 0,
    is_share INTEGER NOT NULL DEFAULT 0,
    chosen INTEGER NOT NULL DEFAULT 0,
    permission_key TEXT NOT NULL,
    spawn_point TEXT NOT NULL DEFAULT '',
    thumbnail_token TEXT,
    path_token TEXT,
    path_md5 TEXT,
    path_time INTEGER NOT NULL DEFAULT 0,
    creature_token TEXT,
    world_rule TEXT,
    liked_all INTEGER NOT NULL DEFAULT 0,
    visited_all INTEGER NOT NULL DEFAULT 0,
    trending INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS worlds_by_owner ON worlds(user_id, updated_at);
CREATE INDEX IF NOT EXISTS worlds_shared_updated ON worlds(is_share, updated_at, id);
CREATE INDEX IF NOT EXISTS worlds_shared_created ON worlds(is_share, created_at, id);
CREATE INDEX IF NOT EXISTS worlds_shared_liked ON worlds(is_share, liked_all, id);
CREATE INDEX IF NOT EXISTS worlds_shared_trending ON worlds(is_share, trending, id);
CREATE INDEX IF NOT EXISTS worlds_chosen ON worlds(chosen, is_share);
-- The key a device sent with the request that created a world: the same request sent again,
-- or the device's own copy uploaded after the answer was lost, finds that world.
CREATE TABLE IF NOT EXISTS world_create_keys (
    user_id INTEGER NOT NULL,
    create_key TEXT NOT NULL,
    world_id INTEGER NOT NULL REFERENCES worlds(id) ON DELETE CASCADE,
    PRIMARY KEY (user_id, create_key));
CREATE INDEX IF NOT EXISTS world_create_keys_by_world ON world_create_keys(world_id);
CREATE TABLE IF NOT EXISTS regions (
    world_id INTEGER NOT NULL REFERENCES worlds(id) ON DELETE CASCADE,
    region_key INTEGER NOT NULL,
    block_token TEXT,
    block_time INTEGER NOT NULL DEFAULT 0,
    meta_token TEXT,
    meta_time INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (world_id, region_key));
CREATE TABLE IF NOT EXISTS likes (
    user_id INTEGER NOT NULL,
    world_id INTEGER NOT NULL REFERENCES worlds(id) ON DELETE CASCADE,
    created_at INTEGER NOT NULL,
    PRIMARY KEY (user_id, world_id));
CREATE INDEX IF NOT EXISTS likes_by_world ON likes(world_id);
CREATE TABLE IF NOT EXISTS visits (
    world_id INTEGER NOT NULL REFERENCES worlds(id) ON DELETE CASCADE,
    user_id INTEGER NOT NULL,
    created_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS visits_by_world ON visits(world_id, created_at);
CREATE TABLE IF NOT EXISTS comments (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    world_id INTEGER NOT NULL REFERENCES worlds(id) ON DELETE CASCADE,
    user_id INTEGER NOT NULL,
    message TEXT NOT NULL,
    active INTEGER NOT NULL DEFAULT 1,
    created_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS comments_by_world ON comments(world_id, id);
CREATE TABLE IF NOT EXISTS comment_reports (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    comment_id INTEGER NOT NULL,
    user_id INTEGER NOT NULL,
    type INTEGER NOT NULL,
    message TEXT NOT NULL,
    created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS reports (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL,
    title TEXT NOT NULL,
    content TEXT NOT NULL,
    created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS leaderboards (
    world_id INTEGER NOT NULL,
    user_id INTEGER NOT NULL,
    record REAL NOT NULL,
    is_higher_better INTEGER NOT NULL,
    timestamp INTEGER NOT NULL,
    PRIMARY KEY (world_id, user_id));
CREATE INDEX IF NOT EXISTS leaderboards_by_record ON leaderboards(world_id, record);
CREATE TABLE IF NOT EXISTS mails (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    content TEXT NOT NULL,
    timestamp INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS user_mails (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL,
    mail_id INTEGER NOT NULL REFERENCES mails(id),
    status INTEGER NOT NULL,
    UNIQUE (user_id, mail_id));
CREATE TABLE IF NOT EXISTS blueprint_users (
    user_id INTEGER NOT NULL,
    blueprint_id TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    PRIMARY KEY (user_id, blueprint_id));
CREATE TABLE IF NOT EXISTS invites (
    user_id INTEGER PRIMARY KEY,
    inviter_id INTEGER NOT NULL,
    created_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS invites_by_inviter ON invites(inviter_id);
CREATE TABLE IF NOT EXISTS user_metas (
    user_id INTEGER NOT NULL,
    feature_id INTEGER NOT NULL,
    metadata TEXT NOT NULL,
    PRIMARY KEY (user_id, feature_id));
)sql";

} // namespace

// The comma expression creates the directory before the database opens, because SQLite creates a
// missing file but not a missing directory. An existing directory is no error.
ServerStore::ServerStore(const std::string& dataDir,
                         std::function<void(std::span<uint8_t>)> randomBytes)
    : db((std::filesystem::create_directories(dataDir), dataDir + "/server.db")),
      randomBytes(std::move(randomBytes))
{
    CreateSchema();
}

void ServerStore::CreateSchema()
{
    // One transaction: one sync of the disk instead of one for every table.
    db.Transaction([&] {
        db.Execute(SCHEMA);
        // Comes after the schema, so the tables exist by then, and in the same transaction, so
        // both take effect together.
        TrendingScore::Upgrade(db);
    });
}

// Draws random ids until one can be inserted into issued_ids. The id alone is the primary key and
// the kind is only noted beside it, so ids of different kinds never coincide either. Called inside
// a transaction that is rolled back, it loses its row too, and the id is free again.
int64_t ServerStore::NewId(const char* kind)
{
    // Ids of deleted rows stay issued, so none is ever handed out twice by this database.
    const auto issue = db.Prepare("INSERT OR IGNORE INTO issued_ids(id, kind) VALUES(?, ?)");
    for (int attempt = 0; attempt < ID_ATTEMPTS; ++attempt) {
        uint64_t raw = 0;
        randomBytes({reinterpret_cast<uint8_t*>(&raw), sizeof(raw)});
        // Maps the draw to 1 up to 1,999,999,999, so 0 is never issued: a raw value of
        // 1,999,999,999 leaves the remainder 0 and gives 1, and 1,999,999,998 gives 1,999,999,999.
        const auto id = static_cast<int64_t>(raw % static_cast<uint64_t>(ID_LIMIT - 1)) + 1;
        issue->Bind(1, id).Bind(2, std::string(kind)).Run();
        issue->Reset();
        // INSERT OR IGNORE reports a taken id by changing no row instead of failing, so the count
        // tells whether this draw won the id.
        if (db.Changes() == 1) {
            return id;
        }
    }
    // Reached only after 64 draws in a row hit issued ids, which is very unlikely until most of
    // the range is used.
    throw std::runtime_error("no free id");
}

// Writes the high half of a byte first, so 0xA7 becomes "a7". The text is twice as long as the
// byte count: a file token of 24 bytes has 48 characters.
std::string ServerStore::RandomHex(size_t bytes)
{
    std::vector<uint8_t> raw(bytes);
    randomBytes(raw);
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes * 2);
    for (auto byte : raw) {
        text += DIGITS[byte >> 4];
        text += DIGITS[byte & 15];
    }
    return text;
}

std::string ServerStore::NewFileToken()
{
    return RandomHex(FILE_TOKEN_BYTES);
}

// Storing under a token already in use replaces its data. Callers that want a new URL for new
// content must take a new token first, as UpdateWorld does for thumbnails.
void ServerStore::PutFile(const std::string& token, const std::vector<uint8_t>& data)
{
    db.Prepare("INSERT INTO files(token, data) VALUES(?, ?) "
               "ON CONFLICT(token) DO UPDATE SET data = excluded.data")
        ->Bind(1, token)
        .Bind(2, data)
        .Run();
}

// Returns false for an unknown token and then leaves the output as it was, so callers must test
// the result before using the data.
bool ServerStore::GetFile(const std::string& token, std::vector<uint8_t>& data)
{
    auto query = db.Prepare("SELECT data FROM files WHERE token = ?");
    query->Bind(1, token);
    if (!query->Step()) {
        return false;
    }
    data = query->Blob(0);
    return true;
}

// An unknown token matches no row and is not an error, so deleting twice does no harm.
void ServerStore::DeleteFile(const std::string& token)
{
    db.Prepare("DELETE FROM files WHERE token = ?")->Bind(1, token).Run();
}

// A missing setting and one stored as empty text look the same to the caller; LoadMaintenance
// takes both as no window.
std::string ServerStore::Setting(const std::string& key)
{
    auto query = db.Prepare("SELECT value FROM settings WHERE key = ?");
    query->Bind(1, key);
    return query->Step() ? query->Text(0) : std::string();
}

// Inserts or replaces in one statement, so a key keeps a single row and needs no lookup
// beforehand.
void ServerStore::SetSetting(const std::string& key, const std::string& value)
{
    db.Prepare("INSERT INTO settings(key, value) VALUES(?, ?) "
               "ON CONFLICT(key) DO UPDATE SET value = excluded.value")
        ->Bind(1, key)
        .Bind(2, value)
        .Run();
}

} // namespace palomir
