// The player's mailbox.
#include "server/Routes.h"

#include "server/ApiCall.h"
#include "server/ServerContext.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace palomir {

namespace {

using Json = nlohmann::ordered_json;

// States are bits of one integer, so a mail can be in several at once: 5 is an active mail with a
// gift.
constexpr int64_t ACTIVE = 1;
constexpr int64_t HAS_GIFT = 4;
constexpr int64_t GIFT_CLAIMED = 8;
// The highest value a client may send, with the four lowest bits all set; 16 is refused.
constexpr int64_t KNOWN_STATES = 15;
constexpr size_t MAX_MAIL_IDS = 1000;

// A mail whose ACTIVE bit has been cleared stays in the table but is no longer listed.
void ListMails(ApiCall& call)
{
    // The caller's own mailbox, whichever player the query names.
    const auto caller = call.User();
    auto& db = call.Context().Store().Db();
    auto lock = db.Lock();
    auto query = db.Prepare("SELECT um.id, um.mail_id, um.status, m.timestamp, m.content "
                            "FROM user_mails um JOIN mails m ON m.id = um.mail_id "
                            "WHERE um.user_id = ? AND (um.status & ?) != 0 ORDER BY um.id");
    query->Bind(1, caller).Bind(2, ACTIVE);
    Json mails = Json::array();
    while (query->Step()) {
        const auto mailId = std::to_string(query->Int(1));
        // "_id" names the mailbox row and "mail_id" the mail itself. UpdateStatus matches on
        // mail_id, so that is the one to send back.
        mails.push_back({{"_id", std::to_string(query->Int(0))},
                         {"mail_id", mailId},
                         {"user_id", caller},
                         {"status", query->Int(2)},
                         {"mail",
                          {{"_id", mailId},
                           {"mail_id", mailId},
                           {"timestamp", query->Int(3)},
                           {"content", query->Text(4)}}}});
    }
    call.Reply(Json{{"data", std::move(mails)}});
}

void UpdateStatus(ApiCall& call)
{
    const auto caller = call.User();
    const auto& body = call.Body();
    if (!body.contains("status") || !body["status"].is_number_integer() ||
        !body.contains("mail_ids") || !body["mail_ids"].is_array() ||
        body["mail_ids"].size() > MAX_MAIL_IDS) {
        throw ApiError(400, "\"status\" and \"mail_ids\" are needed");
    }
    // An unsigned number too large for int64_t turns negative in this conversion, so the range
    // check below refuses it as well.
    const auto status = body["status"].get<int64_t>();
    if (status < 0 || status > KNOWN_STATES) {
        throw ApiError(400, "unknown mail state");
    }
    std::vector<int64_t> ids;
    for (const auto& id : body["mail_ids"]) {
        // A bare number is refused just like a text that does not parse. One bad id fails the
        // whole request before any mail is changed.
        const auto number = id.is_string() ? ParseInt(id.get<std::string>()) : std::nullopt;
        if (!number) {
            throw ApiError(400, "mail ids are texts of numbers");
        }
        ids.push_back(*number);
    }
    auto& db = call.Context().Store().Db();
    int updated = 0;
    // Each mail's new status is built from the request and its old status. With 5 stored (active,
    // gift), a request of 9 gives 1 | 4 | 8 = 13, so the gift is claimed. With 1 stored, 13 gives
    // only 1: the client can neither add a gift nor claim one that is not there. With 13 stored, 1
    // gives 13 again.
    db.Transaction([&] {
        // The server decides whether a mail holds a gift, and a claimed gift stays claimed.
        auto update = db.Prepare(
            "UPDATE user_mails SET status = (?1 & ~?2 & ~?3) | (status & ?2) | (status & ?3) | "
            "(CASE WHEN (status & ?2) != 0 THEN ?1 & ?3 ELSE 0 END) "
            "WHERE user_id = ?4 AND mail_id = ?5");
        for (auto id : ids) {
            update->Bind(1, status).Bind(2, HAS_GIFT).Bind(3, GIFT_CLAIMED).Bind(4, caller);
            update->Bind(5, id).Run();
            // Counts matched rows, even if their status stays the same. An id that is not in the
            // caller's mailbox matches nothing and adds 0.
            updated += db.Changes();
            // The statement is reused for the next id, and SQLite refuses new bindings on a
            // statement that has run until it is reset.
            update->Reset();
        }
    });
    call.Reply(Json{{"updated", updated}});
}

} // namespace

void Routes::Mail(httplib::Server& server, ServerContext& context)
{
    Api(server, context, "GET", "/mails", ListMails);
    Api(server, context, "POST", "/mails/update-status-by-mail-ids", UpdateStatus);
}

} // namespace palomir
