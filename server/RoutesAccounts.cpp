// Login, the player's own record, currencies, synced files, bought blueprints and feedback.
#include "server/Routes.h"

#include "foundation/codecs/Base64.h"
#include "foundation/codecs/CodecError.h"
#include "platform/Crypto.h"
#include "server/ApiCall.h"
#include "server/ListQuery.h"
#include "server/ServerContext.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace palomir {

namespace {

using Json = nlohmann::ordered_json;

constexpr size_t TOKEN_BYTES = 32;
constexpr size_t MAX_DEVICE_ID = 256;
// Counted by Utf16Units, not in bytes. The refusal text in UpdateName repeats the number and must
// change with it.
constexpr size_t MAX_NAME_UNITS = 25;
// 1,048,576 bytes for each file, not for the upload as a whole.
constexpr size_t MAX_SYNCED_FILE = 1 << 20;
constexpr size_t MAX_EQUIPPING_INFO = 1024;
constexpr size_t MAX_BLUEPRINT_ID = 128;
constexpr size_t MAX_REPORT_TITLE = 256;
constexpr size_t MAX_REPORT_CONTENT = 8192;
// Counts the entries as sent, before those of the same type are merged.
constexpr size_t MAX_POINT_ENTRIES = 16;
constexpr size_t MAX_POINT_TOKEN = 256;
// The one currency type that PublicRecords shows of other players.
constexpr int EXP = 2;
constexpr int GENERATED_NAME_LETTERS = 5;
// With the five random letters this makes 12 characters, within the limit that UpdateName sets.
constexpr const char* NAME_PREFIX = "Player_";

// The files a player's synced models upload, by their field name.
struct SyncedFile {
    // The name of the form field in the upload and of the member in the player's record.
    const char* field;
    // Both column names are joined into SQL text, so they must stay constants and never come from
    // a request.
    const char* tokenColumn;
    const char* timeColumn;
};
// The order matters: OwnRecord reads the token and time of entry i from columns 5 + 2i and 6 + 2i
// of its query. A new entry needs its columns there and a higher loop bound.
constexpr SyncedFile SYNCED_FILES[] = {{"costume", "costume_token", "costume_time"},
                                       {"Inventory", "inventory_token", "inventory_time"}};

// Gives 64 lowercase digits, two a byte with a leading zero kept, so 10 becomes "0a". Login stores
// this hash in place of the token; changing the form would orphan the rows already stored.
std::string Sha256Hex(const std::string& text)
{
    const auto digest =
        Crypto::Sha256({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    std::string hex;
    for (auto byte : digest) {
        hex += fmt::format("{:02x}", byte);
    }
    return hex;
}

// Counts from the lead bytes of UTF-8. Continuation bytes (binary 10xxxxxx) add nothing, and a
// lead byte from 0xF0 up starts a four-byte character, which takes a surrogate pair in UTF-16. An
// "a", an "é" and a four-byte emoji are 7 bytes but 1 + 1 + 2 = 4 units.
size_t Utf16Units(const std::string& text)
{
    size_t units = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

std::string GeneratedName()
{
    static constexpr char LETTERS[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::vector<uint8_t> raw(GENERATED_NAME_LETTERS);
    Crypto::FillRandom(raw);
    std::string name = NAME_PREFIX;
    for (auto byte : raw) {
        // The array's size includes its closing zero, hence the minus one, which leaves 62
        // letters. A byte of 65 gives index 3, a "D". Names may repeat, since Login finds players
        // by device id.
        name += LETTERS[byte % (sizeof(LETTERS) - 1)];
    }
    return name;
}

// The device id inside an encrypted login secret, or a 400.
std::string DeviceIdOf(ServerContext& context, const std::string& secret)
{
    std::vector<uint8_t> sealed;
    try {
        sealed = Base64::Decode(secret);
    } catch (const CodecError&) {
        throw ApiError(400, "the secret is not Base64");
    }
    // At least one byte must follow the vector, or there is nothing to decrypt.
    if (sealed.size() <= Crypto::AES_IV_SIZE) {
        throw ApiError(400, "the secret is not Base64 of a vector and a ciphertext");
    }
    const auto& key = context.Options().deviceKey;
    std::vector<uint8_t> plain;
    try {
        plain = Crypto::DecryptAesCbcWithIv(
            {reinterpret_cast<const uint8_t*>(key.data()), key.size()}, sealed);
    } catch (const CryptoError&) {
        throw ApiError(400, "the secret does not decrypt");
    }
    // With exceptions off, bad JSON gives a discarded value, which is no object and so fails the
    // next check with a message of its own.
    const auto payload = nlohmann::json::parse(plain.begin(), plain.end(), nullptr, false);
    // The order of the tests matters: on a constant object, [] may only be used with a member that
    // exists.
    if (!payload.is_object() || !payload.contains("device_id") ||
        !payload["device_id"].is_string()) {
        throw ApiError(400, "the secret holds no device id");
    }
    auto deviceId = payload["device_id"].get<std::string>();
    if (deviceId.empty() || deviceId.size() > MAX_DEVICE_ID) {
        throw ApiError(400, "bad device id");
    }
    return deviceId;
}

// Finds the player of a device, or creates one at its first login, and issues a new token. The
// transaction holds the lookup, the new player and the token's row together, so a failure does not
// leave a player behind without the token.
void Login(ApiCall& call)
{
    const auto& body = call.Body();
    if (!body.contains("secret") || !body["secret"].is_string()) {
        throw ApiError(400, "\"secret\" is missing");
    }
    auto& context = call.Context();
    const auto deviceId = DeviceIdOf(context, body["secret"].get<std::string>());
    auto& store = context.Store();
    const auto token = store.RandomHex(TOKEN_BYTES);
    store.Db().Transaction([&] {
        auto find = store.Db().Prepare("SELECT id FROM users WHERE device_id = ?");
        find->Bind(1, deviceId);
        int64_t userId = 0;
        if (find->Step()) {
            userId = find->Int(0);
        } else {
            userId = store.NewId("user");
            store.Db()
                .Prepare("INSERT INTO users(id, device_id, name, created_at) VALUES(?, ?, ?, ?)")
                ->Bind(1, userId)
                .Bind(2, deviceId)
                .Bind(3, GeneratedName())
                .Bind(4, context.NowSeconds())
                .Run();
        }
        // Tokens never expire and never replace each other: uploads in flight keep theirs.
        store.Db()
            .Prepare("INSERT INTO tokens(hash, user_id, created_at) VALUES(?, ?, ?)")
            ->Bind(1, Sha256Hex(token))
            .Bind(2, userId)
            .Bind(3, context.NowSeconds())
            .Run();
    });
    // The database has only the hash, so this reply is the one chance to hand over the token.
    call.Reply(Json{{"access_token", token}});
}

// Turns the stored currency list into the form the API returns. Each entry gets the same time,
// since a push stamps the list as a whole. An empty or unreadable text gives an empty list, not an
// error.
Json PointsOf(const std::string& stored, int64_t time, int64_t userId, bool onlyExp)
{
    Json points = Json::array();
    const auto entries = Json::parse(stored.empty() ? "[]" : stored, nullptr, false);
    if (!entries.is_array()) {
        return points;
    }
    for (const auto& entry : entries) {
        // An entry without a type reads as -1 and so is left out as well.
        if (onlyExp && entry.value("type", -1) != EXP) {
            continue;
        }
        // Reads the members without checking that they exist; PushPoints stores entries with all
        // three.
        Json point = {{"type", entry["type"]},
                      {"token", entry["token"]},
                      {"point", entry["point"]},
                      {"user_id", userId},
                      {"timestamp", time}};
        points.push_back(std::move(point));
    }
    return points;
}

// Builds the full record that a player sees of themselves, with every currency. Files and
// equipping data appear only once they have been set, so a client must expect those members to be
// absent.
Json OwnRecord(ApiCall& call, int64_t userId)
{
    auto& store = call.Context().Store();
    auto lock = store.Db().Lock();
    auto query = store.Db().Prepare(
        "SELECT id, name, is_change_name, points, points_time, costume_token, costume_time, "
        "inventory_token, inventory_time, equipping_info FROM users WHERE id = ?");
    query->Bind(1, userId);
    if (!query->Step()) {
        // The caller's id no longer has a row, so this answers as a failed login and not as a
        // missing page.
        throw ApiError(401, "the player is gone");
    }
    Json record = {{"id", query->Int(0)},
                   {"name", query->Text(1)},
                   {"is_change_name", query->Int(2)},
                   {"points", PointsOf(query->Text(3), query->Int(4), userId, false)}};
    for (int i = 0; i < 2; ++i) {
        // The costume is at columns 5 and 6, the inventory at 7 and 8.
        const int column = 5 + i * 2;
        if (!query->IsNull(column)) {
            record[SYNCED_FILES[i].field] = {{"url", call.FileUrl(query->Text(column))},
                                             {"time", query->Int(column + 1)}};
        }
    }
    if (!query->IsNull(9)) {
        record["user_data"] = {{"user_id", userId}, {"equipping_info", query->Text(9)}};
    }
    return record;
}

// Stores the name and marks it as chosen by the player, which a generated name is not. Other
// players may have the same name; nothing here compares them.
void UpdateName(ApiCall& call)
{
    const auto userId = call.User();
    const auto& body = call.Body();
    if (!body.contains("name") || !body["name"].is_string()) {
        throw ApiError(400, "\"name\" is missing");
    }
    const auto name = body["name"].get<std::string>();
    if (name.empty() || Utf16Units(name) > MAX_NAME_UNITS) {
        throw ApiError(400, "a name has 1 to 25 characters");
    }
    auto& db = call.Context().Store().Db();
    {
        // The block ends this lock before OwnRecord takes its own.
        auto lock = db.Lock();
        db.Prepare("UPDATE users SET name = ?, is_change_name = 1 WHERE id = ?")
            ->Bind(1, name)
            .Bind(2, userId)
            .Run();
    }
    call.Reply(OwnRecord(call, userId));
}

// Replaces whichever synced files the request carries; a field left out keeps its file, and a
// request with neither changes nothing and still gets the record.
void UploadSyncedFiles(ApiCall& call)
{
    const auto userId = call.User();
    auto& context = call.Context();
    auto& store = context.Store();
    std::vector<std::pair<const SyncedFile*, std::string>> uploads;
    for (const auto& file : SYNCED_FILES) {
        if (auto content = call.Field(file.field)) {
            // Sizes are checked before the transaction starts, so a second file that is too large
            // also keeps the first from being stored.
            if (content->size() > MAX_SYNCED_FILE) {
                throw ApiError(400, std::string("\"") + file.field + "\" is too large");
            }
            uploads.emplace_back(&file, std::move(*content));
        }
    }
    store.Db().Transaction([&] {
        for (const auto& [file, content] : uploads) {
            auto old = store.Db().Prepare(std::string("SELECT ") + file->tokenColumn +
                                          " FROM users WHERE id = ?");
            old->Bind(1, userId);
            // The old file is deleted in the same transaction that points the row to the new one,
            // so the two steps must stay together.
            if (old->Step() && !old->IsNull(0)) {
                store.DeleteFile(old->Text(0));
            }
            // Each upload gets a new token, so the file's address changes with its content.
            const auto token = store.NewFileToken();
            store.PutFile(token, std::vector<uint8_t>(content.begin(), content.end()));
            store.Db()
                .Prepare(std::string("UPDATE users SET ") + file->tokenColumn + " = ?, " +
                         file->timeColumn + " = ? WHERE id = ?")
                ->Bind(1, token)
                .Bind(2, context.NowSeconds())
                .Bind(3, userId)
                .Run();
        }
    });
    call.Reply(OwnRecord(call, userId));
}

// Keeps the text as it comes, without parsing it. It may be empty, but the field must be present;
// the limit counts bytes.
void UpdateUserData(ApiCall& call)
{
    const auto userId = call.User();
    const auto info = call.Field("equipping_info");
    if (!info || info->size() > MAX_EQUIPPING_INFO) {
        throw ApiError(400, "\"equipping_info\" is missing or too long");
    }
    auto& db = call.Context().Store().Db();
    {
        auto lock = db.Lock();
        db.Prepare("UPDATE users SET equipping_info = ? WHERE id = ?")
            ->Bind(1, *info)
            .Bind(2, userId)
            .Run();
    }
    call.Reply(Json{{"user_id", userId}, {"equipping_info", *info}});
}

// Replaces the player's whole currency list, so a currency missing from the push is dropped and an
// empty array clears them all. Every entry is checked before the update, so one bad entry leaves
// the stored list as it was.
void PushPoints(ApiCall& call)
{
    const auto userId = call.User();
    const auto& body = call.Body();
    if (!body.contains("array") || !body["array"].is_array() ||
        body["array"].size() > MAX_POINT_ENTRIES) {
        throw ApiError(400, "\"array\" must list the currencies");
    }
    // One entry a currency: a later one of the same type replaces an earlier one.
    Json entries = Json::array();
    for (const auto& entry : body["array"]) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_number_integer() ||
            !entry.contains("token") || !entry["token"].is_string() ||
            entry["token"].get<std::string>().size() > MAX_POINT_TOKEN ||
            !entry.contains("point") || !entry["point"].is_number_integer()) {
            throw ApiError(400, "a currency needs \"type\", \"token\" and \"point\"");
        }
        const auto type = entry["type"].get<int64_t>();
        Json stored = {{"type", type}, {"token", entry["token"]}, {"point", entry["point"]}};
        // A repeated type takes over the earlier one's place: types 2, 7, 2 with points 5, 1, 9
        // are stored as type 2 with 9, then type 7 with 1.
        auto same = std::find_if(entries.begin(), entries.end(),
                                 [&](const Json& e) { return e["type"] == type; });
        if (same != entries.end()) {
            *same = std::move(stored);
        } else {
            entries.push_back(std::move(stored));
        }
    }
    // The stamp sits a second before the push: a device that commits again in the same second
    // must still find the server's copy at least as new as its own.
    const auto time = call.Context().NowSeconds() - 1;
    auto& db = call.Context().Store().Db();
    {
        auto lock = db.Lock();
        db.Prepare("UPDATE users SET points = ?, points_time = ? WHERE id = ?")
            ->Bind(1, entries.dump())
            .Bind(2, time)
            .Bind(3, userId)
            .Run();
    }
    call.Reply(PointsOf(entries.dump(), time, userId, false));
}

// Lists players page by page, 20 at a time unless the request asks for up to 100. Clients can
// filter, search and sort by the listed columns alone; any other name ends the call with 400.
void PublicRecords(ApiCall& call)
{
    const auto caller = call.User();
    static constexpr ListColumn COLUMNS[] = {{"id", "id"}, {"name", "name", true}};
    ListQuery list(call, COLUMNS, 20, 100);
    // A copy, because Page appends the limit and offset to it. They come last, as their
    // placeholders do in the statement.
    auto values = list.Values();
    // The "1" is an always true condition that gives the " AND ..." conditions something to
    // follow.
    const auto sql = "SELECT id, name, points, points_time, costume_token, equipping_info "
                     "FROM users WHERE 1" +
                     list.Conditions() + list.OrderBy("id ASC", "id") + list.Page(values);
    Json rows = Json::array();
    auto& db = call.Context().Store().Db();
    auto lock = db.Lock();
    auto query = db.Prepare(sql);
    query->BindAll(values);
    while (query->Step()) {
        const auto id = query->Int(0);
        // Others see a player's id, name, costume, Exp and mount, and nothing else.
        Json row = {{"id", id},
                    {"name", query->Text(1)},
                    {"points", PointsOf(query->Text(2), query->Int(3), id, id != caller)}};
        // Unlike in the player's own record, the time of the costume is left out.
        if (!query->IsNull(4)) {
            row["costume"] = {{"url", call.FileUrl(query->Text(4))}};
        }
        if (!query->IsNull(5)) {
            row["user_data"] = {{"user_id", id}, {"equipping_info", query->Text(5)}};
        }
        rows.push_back(std::move(row));
    }
    call.Reply(Json{{"data", std::move(rows)}});
}

void BoughtBlueprints(ApiCall& call)
{
    const auto userId = call.User();
    auto& db = call.Context().Store().Db();
    Json ids = Json::array();
    auto lock = db.Lock();
    // Purchases are stamped in whole seconds, so rowid settles the order of those made within the
    // same one.
    auto query = db.Prepare(
        "SELECT blueprint_id FROM blueprint_users WHERE user_id = ? ORDER BY created_at, rowid");
    query->Bind(1, userId);
    while (query->Step()) {
        ids.push_back(query->Text(0));
    }
    call.Reply(ids);
}

void BuyBlueprint(ApiCall& call)
{
    const auto userId = call.User();
    const auto& body = call.Body();
    const auto id =
        TextMember(body, "blueprint_id", MAX_BLUEPRINT_ID, "\"blueprint_id\" is missing");
    auto& db = call.Context().Store().Db();
    {
        auto lock = db.Lock();
        // An insert that meets a uniqueness rule of the table is dropped without an error, so the
        // first purchase keeps its time and a repeated request gets the same reply.
        db.Prepare("INSERT OR IGNORE INTO blueprint_users(user_id, blueprint_id, created_at) "
                   "VALUES(?, ?, ?)")
            ->Bind(1, userId)
            .Bind(2, id)
            .Bind(3, call.Context().NowSeconds())
            .Run();
    }
    call.Reply(Json{{"blueprint_id", id}});
}

void Report(ApiCall& call)
{
    const auto userId = call.User();
    const auto& body = call.Body();
    // A missing title or content reads as empty. One that is present but not a string makes
    // nlohmann throw, which Api answers with 400. Only the content is required.
    const auto title = body.value("title", std::string());
    const auto content = body.value("content", std::string());
    if (content.empty() || title.size() > MAX_REPORT_TITLE || content.size() > MAX_REPORT_CONTENT) {
        throw ApiError(400, "a report needs a \"content\" of reasonable length");
    }
    auto& db = call.Context().Store().Db();
    auto lock = db.Lock();
    db.Prepare("INSERT INTO reports(user_id, title, content, created_at) VALUES(?, ?, ?, ?)")
        ->Bind(1, userId)
        .Bind(2, title)
        .Bind(3, content)
        .Bind(4, call.Context().NowSeconds())
        .Run();
    // Read while the lock is still held, so that an insert from another thread cannot change the
    // id first.
    call.Reply(Json{{"id", db.LastInsertId()}});
}

} // namespace

// Login is the one operation here that works without a token; the others ask the call for its user
// before anything else. The two update paths differ only by the closing slash and are separate
// operations: the first takes a JSON name, the second the uploaded files.
void Routes::Accounts(httplib::Server& server, ServerContext& context)
{
    Api(server, context, "POST", "/users/device", Login);
    Api(server, context, "GET", "/users/info",
        [](ApiCall& call) { call.Reply(OwnRecord(call, call.User())); });
    Api(server, context, "POST", "/users/update", UpdateName);
    Api(server, context, "POST", "/users/update/", UploadSyncedFiles);
    Api(server, context, "POST", "/users/data", UpdateUserData);
    Api(server, context, "GET", "/users", PublicRecords);
    Api(server, context, "POST", "/points", PushPoints);
    Api(server, context, "GET", "/blueprint_users", BoughtBlueprints);
    Api(server, context, "POST", "/blueprint_users", BuyBlueprint);
    Api(server, context, "POST", "/reports", Report);
}

} // namespace palomir
