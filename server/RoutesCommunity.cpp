// Comments, leaderboards, friend invites and the ownership bits of the shops.
#include "server/Routes.h"

#include "foundation/codecs/Base64.h"
#include "foundation/codecs/ByteEncoder.h"
#include "foundation/codecs/CodecError.h"
#include "server/ApiCall.h"
#include "server/ListQuery.h"
#include "server/SealedBlob.h"
#include "server/ServerContext.h"
#include "server/WorldAccess.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace palomir {

namespace {

using Json = nlohmann::ordered_json;

constexpr size_t MAX_COMMENT = 16 << 10;
// Compared with std::string::size(), so it counts bytes: a character that takes three bytes in
// UTF-8 uses up three of the 1024.
constexpr size_t MAX_COMMENT_REPORT = 1024;
constexpr int DEFAULT_COMMENTS = 70;
constexpr int MAX_COMMENTS = 200;
constexpr int LEADERBOARD_ROWS = 30;
constexpr size_t MAX_METADATA = 64 << 10;
// Passed to SealedBlob::Open as the limit for one bit set; 4096 bytes have room for 32768 bits.
constexpr size_t MAX_BITSET_BYTES = 4096;

// Replies with a bare JSON array, unlike ListRecords, which wraps its rows in "data". Inactive
// comments and those of worlds neither shared nor owned by the caller are filtered out in SQL, so
// they take up no places on a page.
void ListComments(ApiCall& call)
{
    const auto caller = call.User();
    // Pairs each public name with its SQL column. The table alias is needed because comments and
    // worlds are joined and both have an id and a user_id.
    static constexpr ListColumn COLUMNS[] = {{"world_id", "c.world_id"},
                                             {"user_id", "c.user_id"},
                                             {"_id", "c.id"},
                                             {"created_at", "c.created_at"}};
    ListQuery list(call, COLUMNS, DEFAULT_COMMENTS, MAX_COMMENTS);
    // The order of values must follow the placeholders in the SQL: first the list conditions, then
    // the caller for "w.user_id = ?", then whatever Page adds. Pushing the caller later or earlier
    // would bind values to the wrong placeholders.
    auto values = list.Values();
    values.push_back(caller);
    // The newest comments of the worlds the caller may see.
    const auto sql = "SELECT c.id, c.world_id, c.user_id, c.active, c.message, c.created_at "
                     "FROM comments c JOIN worlds w ON w.id = c.world_id WHERE c.active = 1" +
                     list.Conditions() + " AND (w.is_share = 1 OR w.user_id = ?)" +
                     list.OrderBy("c.id DESC", "c.id") + list.Page(values);
    Json comments = Json::array();
    auto& db = call.Context().Store().Db();
    auto lock = db.Lock();
    auto query = db.Prepare(sql);
    query->BindAll(values);
    while (query->Step()) {
        // The comment's own id goes out as text while world_id and user_id stay numbers;
        // ReportComment expects the id back in that same text form.
        comments.push_back({{"_id", std::to_string(query->Int(0))},
                            {"world_id", query->Int(1)},
                            {"user_id", query->Int(2)},
                            {"active", query->Int(3) != 0},
                            {"message", query->Text(4)},
                            {"created_at", query->Int(5)}});
    }
    call.Reply(comments);
}

// Adds one comment and echoes it in the shape ListComments uses, so a client can show it without
// listing again.
void PostComment(ApiCall& call)
{
    const auto caller = call.User();
    const auto& body = call.Body();
    const auto worldId = NumberMember(body, "world_id");
    const auto message =
        TextMember(body, "message", MAX_COMMENT, "\"message\" is missing or too long");
    auto& db = call.Context().Store().Db();
    // Declared outside the lambda because the reply is built after the transaction has ended.
    int64_t id = 0;
    // The visibility check shares the transaction with the insert, so the world cannot turn
    // private or vanish between the two. LastInsertId has to be read here as well, before another
    // insert on the connection can replace it.
    db.Transaction([&] {
        WorldAccess::Visible(db, worldId, caller);
        db.Prepare("INSERT INTO comments(world_id, user_id, message, created_at) "
                   "VALUES(?, ?, ?, ?)")
            ->Bind(1, worldId)
            .Bind(2, caller)
            .Bind(3, message)
            .Bind(4, call.Context().NowSeconds())
            .Run();
        id = db.LastInsertId();
    });
    // The INSERT does not name the active column, so the true sent here relies on the column's
    // default. A default other than 1 would also hide new comments from ListComments.
    call.Reply(Json{{"_id", std::to_string(id)},
                    {"world_id", worldId},
                    {"user_id", caller},
                    {"active", true},
                    {"message", message}});
}

void ReportComment(ApiCall& call)
{
    const auto caller = call.User();
    const auto& body = call.Body();
    // contains has to come first: operator[] on a const JSON object is undefined for a missing
    // key. A body that is not an object fails here too, since contains is then false.
    if (!body.contains("comment_id") || !body["comment_id"].is_string()) {
        throw ApiError(400, "\"comment_id\" is missing");
    }
    const auto commentId = ParseInt(body["comment_id"].get<std::string>());
    // Both members are optional: an absent type becomes 0 and an absent message an empty text. The
    // defaults replace only absent members; a text given as type makes value() throw.
    const auto type = body.value("type", int64_t{0});
    const auto message = body.value("message", std::string());
    if (!commentId || message.size() > MAX_COMMENT_REPORT) {
        throw ApiError(400, "bad report");
    }
    auto& db = call.Context().Store().Db();
    // One lock covers the lookup and the insert, so the comment found is still there when its
    // report is stored.
    auto lock = db.Lock();
    auto comment = db.Prepare("SELECT 1 FROM comments WHERE id = ?");
    comment->Bind(1, *commentId);
    if (!comment->Step()) {
        throw ApiError(404, "no such comment");
    }
    db.Prepare("INSERT INTO comment_reports(comment_id, user_id, type, message, created_at) "
               "VALUES(?, ?, ?, ?, ?)")
        ->Bind(1, *commentId)
        .Bind(2, caller)
        .Bind(3, type)
        .Bind(4, message)
        .Bind(5, call.Context().NowSeconds())
        .Run();
    call.Reply(Json{{"comment_id", body["comment_id"]}});
}

// Stores a run only if it beats the player's earlier one. The comparison is left to the upsert, so
// there is no separate read of the old record that could be out of date by the time of the write.
void PostRecord(ApiCall& call)
{
    const auto caller = call.User();
    const auto& body = call.Body();
    const auto worldId = NumberMember(body, "world_id");
    if (!body.contains("record") || !body["record"].is_number()) {
        throw ApiError(400, "\"record\" must be a number");
    }
    const auto record = body["record"].get<double>();
    // With higher values winning, a stored infinity could never be beaten by a later run.
    if (!std::isfinite(record)) {
        throw ApiError(400, "\"record\" must be finite");
    }
    // The game sends 1 or 0; a boolean is taken too.
    const auto flag = body.find("is_higher_better");
    // An absent flag, null or a text all count as false, which means lower is better. For example
    // 1, 0.5 and true give true; 0 and false give false.
    const bool higherBetter =
        flag != body.end() &&
        (flag->is_boolean() ? flag->get<bool>() : flag->is_number() && flag->get<double>() != 0);
    auto& db = call.Context().Store().Db();
    // A first run is inserted as it is. After that the WHERE of the upsert decides: with lower
    // better and 12.5 stored, 11.0 replaces the row, while 13.0 changes nothing. An equal 12.5
    // changes nothing either, so the earlier timestamp stays.
    db.Transaction([&] {
        if (!WorldAccess::Load(db, worldId)) {
            throw ApiError(404, "no such world");
        }
        // Each player keeps the best of their runs.
        db.Prepare("INSERT INTO leaderboards(world_id, user_id, record, is_higher_better, "
                   "timestamp) VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(world_id, user_id) DO "
                   "UPDATE SET record = ?3, is_higher_better = ?4, timestamp = ?5 WHERE "
                   "(?4 AND ?3 > record) OR (NOT ?4 AND ?3 < record)")
            ->Bind(1, worldId)
            .Bind(2, caller)
            .Bind(3, record)
            .Bind(4, int64_t{higherBetter})
            .Bind(5, call.Context().NowSeconds())
            .Run();
    });
    // Echoes the record just sent, which is not the stored one when an earlier run was better.
    call.Reply(Json{{"world_id", worldId}, {"user_id", caller}, {"record", record}});
}

void ListRecords(ApiCall& call)
{
    call.User();
    static constexpr ListColumn COLUMNS[] = {{"world_id", "b.world_id"},
                                             {"user_id", "b.user_id"},
                                             {"record", "b.record"},
                                             {"timestamp", "b.timestamp"}};
    // The default and the maximum are the same number, so a request cannot ask for more than 30
    // rows a page.
    ListQuery list(call, COLUMNS, LEADERBOARD_ROWS, LEADERBOARD_ROWS);
    auto values = list.Values();
    // "WHERE 1" is always true and gives the list conditions something to follow, even when there
    // are none. The inner join drops records whose user row no longer exists.
    const auto sql = "SELECT b.world_id, b.user_id, b.record, b.timestamp, u.name, "
                     "u.costume_token FROM leaderboards b JOIN users u ON u.id = b.user_id "
                     "WHERE 1" +
                     list.Conditions() + list.OrderBy("b.record ASC", "b.user_id") +
                     list.Page(values);
    Json rows = Json::array();
    auto& db = call.Context().Store().Db();
    auto lock = db.Lock();
    auto query = db.Prepare(sql);
    query->BindAll(values);
    while (query->Step()) {
        Json user = {{"id", query->Int(1)}, {"name", query->Text(4)}};
        // A player without a costume gets no "costume" member at all, rather than a null one.
        if (!query->IsNull(5)) {
            user["costume"] = {{"url", call.FileUrl(query->Text(5))}};
        }
        rows.push_back({{"user_id", query->Int(1)},
                        {"world_id", query->Int(0)},
                        {"record", query->Real(2)},
                        {"timestamp", query->Int(3)},
                        {"user", std::move(user)}});
    }
    call.Reply(Json{{"data", std::move(rows)}});
}

// An unknown inviter, the caller's own id and a repeated invite are not errors: all three answer
// with status false. Only a missing invite_id is refused with 400.
void Invite(ApiCall& call)
{
    const auto caller = call.User();
    const auto inviter = call.IntField("invite_id");
    if (!inviter) {
        throw ApiError(400, "\"invite_id\" is missing");
    }
    auto& db = call.Context().Store().Db();
    bool accepted = false;
    db.Transaction([&] {
        auto exists = db.Prepare("SELECT 1 FROM users WHERE id = ?");
        exists->Bind(1, *inviter);
        // An invite counts once, and never for oneself.
        if (*inviter == caller || !exists->Step()) {
            return;
        }
        db.Prepare("INSERT OR IGNORE INTO invites(user_id, inviter_id, created_at) "
                   "VALUES(?, ?, ?)")
            ->Bind(1, caller)
            .Bind(2, *inviter)
            .Bind(3, call.Context().NowSeconds())
            .Run();
        // INSERT OR IGNORE skips a row that breaks a uniqueness rule without raising an error, so
        // the change count is what tells a new invite (1) from a repeated one (0). It must be read
        // before any other write.
        accepted = db.Changes() == 1;
    });
    call.Reply(Json{{"status", accepted}});
}

void InviteEntered(ApiCall& call)
{
    const auto caller = call.User();
    auto& db = call.Context().Store().Db();
    auto lock = db.Lock();
    auto query = db.Prepare("SELECT 1 FROM invites WHERE user_id = ?");
    query->Bind(1, caller);
    // Step reports whether there is a row, which is the whole answer; no column is read.
    call.Reply(Json{{"status", query->Step()}});
}

void InviteCount(ApiCall& call)
{
    const auto caller = call.User();
    auto& db = call.Context().Store().Db();
    auto lock = db.Lock();
    auto query = db.Prepare("SELECT COUNT(*) FROM invites WHERE inviter_id = ?");
    query->Bind(1, caller);
    // COUNT(*) without GROUP BY yields exactly one row, even with no invites, so the result of
    // Step needs no check.
    query->Step();
    call.Reply(Json{{"count", query->Int(0)}});
}

void GetMeta(ApiCall& call)
{
    const auto caller = call.User();
    const auto featureId = call.PathId();
    auto& db = call.Context().Store().Db();
    auto lock = db.Lock();
    auto query = db.Prepare("SELECT metadata FROM user_metas WHERE user_id = ? AND feature_id = ?");
    query->Bind(1, caller).Bind(2, featureId);
    Json metas = Json::array();
    // A feature with nothing stored gives an empty array, not a 404.
    if (query->Step()) {
        metas.push_back({{"feature_id", featureId}, {"metadata", query->Text(0)}});
    }
    call.Reply(Json{{"user_meta", std::move(metas)}});
}

// A valid bit set text holds at least one byte; nothing back means a damaged blob.
std::vector<bool> BitsOf(const std::string& text)
{
    std::vector<uint8_t> sealed;
    try {
        sealed = Base64::Decode(text);
    } catch (const CodecError&) {
        throw ApiError(400, "\"metadata\" is not Base64");
    }
    // The opened bytes serve only as a check, with the size limit applied. The bits themselves are
    // then read from the original text, which by now is known to decode and open.
    const auto bytes = SealedBlob::Open(sealed, MAX_BITSET_BYTES);
    if (!bytes || bytes->empty()) {
        throw ApiError(400, "\"metadata\" is not a bit set");
    }
    return ByteEncoder::FromBase64(text, 0);
}

void PostMeta(ApiCall& call)
{
    const auto caller = call.User();
    const auto featureId = call.IntField("feature_id");
    const auto metadata = call.Field("metadata");
    // The size test applies to the Base64 text, before anything is decoded.
    if (!featureId || !metadata || metadata->size() > MAX_METADATA) {
        throw ApiError(400, "\"feature_id\" and \"metadata\" are needed");
    }
    // Decoded ahead of the transaction, so bad input is refused before the database is touched.
    auto bits = BitsOf(*metadata);
    auto& db = call.Context().Store().Db();
    std::string merged;
    // Reading the old bits and writing the union in one transaction keeps two pushes by the same
    // player from losing each other's bits.
    db.Transaction([&] {
        auto old = db.Prepare("SELECT metadata FROM user_metas WHERE user_id = ? AND "
                              "feature_id = ?");
        old->Bind(1, caller).Bind(2, *featureId);
        // What was owned stays owned: the new bits are added to the old ones.
        if (old->Step()) {
            // A stored text that BitsOf refuses ends the request here, before the write, so it is
            // not replaced by the new bits alone.
            const auto known = BitsOf(old->Text(0));
            if (known.size() > bits.size()) {
                // The result is as long as the longer set. With 1010 stored and 01 sent, the sent
                // bits grow to 0100 and the union is 1110; if the sent set is longer, its tail
                // stays as sent.
                bits.resize(known.size(), false);
            }
            for (size_t i = 0; i < known.size(); ++i) {
                bits[i] = bits[i] || known[i];
            }
        }
        merged = ByteEncoder::ToBase64(bits);
        db.Prepare("INSERT INTO user_metas(user_id, feature_id, metadata) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(user_id, feature_id) DO UPDATE SET metadata = ?3")
            ->Bind(1, caller)
            .Bind(2, *featureId)
            .Bind(3, merged)
            .Run();
    });
    // Returns the union, so the client also learns of bits it did not send.
    call.Reply(Json{{"feature_id", *featureId}, {"metadata", merged}});
}

} // namespace

void Routes::Community(httplib::Server& server, ServerContext& context)
{
    Api(server, context, "GET", "/comments", ListComments);
    Api(server, context, "POST", "/comments", PostComment);
    Api(server, context, "POST", "/comments/report", ReportComment);
    Api(server, context, "POST", "/leaderboards", PostRecord);
    Api(server, context, "GET", "/leaderboards", ListRecords);
    Api(server, context, "POST", "/user-invites", Invite);
    Api(server, context, "GET", "/user-invites/check", InviteEntered);
    Api(server, context, "GET", "/user-invites/count", InviteCount);
    // The outer parentheses belong to the raw string; the inner pair is the capture that holds the
    // id. A minus sign is accepted, so feature ids may be negative.
    Api(server, context, "GET", R"(/user-metas/get-by-feature-id/(-?\d+))", GetMeta);
    Api(server, context, "POST", "/user-metas", PostMeta);
}

} // namespace palomir
