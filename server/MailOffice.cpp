/*
 * Packs a mail once and delivers it by reference: one row in mails holds the packed text, and each
 * recipient gets a row in user_mails that points to it. Both inserts share a transaction.
 */
#include "server/MailOffice.h"

#include "foundation/codecs/ByteEncoder.h"
#include "server/ServerStore.h"

#include <nlohmann/json.hpp>

namespace palomir {

namespace {

constexpr int64_t ACTIVE = 1;
constexpr int64_t HAS_GIFT = 4;

} // namespace

std::string MailOffice::Pack(const std::string& title, const std::string& content,
                             const std::vector<MailGift>& gifts)
{
    nlohmann::ordered_json mail = {{"title", title}, {"content", content}};
    mail["gifts"] = nlohmann::ordered_json::array();
    for (const auto& gift : gifts) {
        mail["gifts"].push_back({{"feature_id", gift.featureId},
                                 {"product_id", gift.productId},
                                 {"amount", gift.amount}});
    }
    const auto text = mail.dump();
    return ByteEncoder::ToBase91(
        ByteEncoder::Compress({reinterpret_cast<const uint8_t*>(text.data()), text.size()}));
}

int MailOffice::Send(ServerStore& store, int64_t nowSeconds, int64_t userId,
                     const std::string& title, const std::string& content,
                     const std::vector<MailGift>& gifts)
{
    // Packing comes before the transaction: nlohmann's dump throws on text that is not UTF-8, and
    // then nothing has been written.
    const auto packed = Pack(title, content, gifts);
    // The flags combine by bits: 5 with gifts, 1 without.
    const int64_t status = ACTIVE | (gifts.empty() ? 0 : HAS_GIFT);
    int delivered = 0;
    auto& db = store.Db();
    db.Transaction([&] {
        db.Prepare("INSERT INTO mails(content, timestamp) VALUES(?, ?)")
            ->Bind(1, packed)
            .Bind(2, nowSeconds)
            .Run();
        // Must be read before the next insert, which would change it.
        const auto mailId = db.LastInsertId();
        auto deliver = db.Prepare("INSERT INTO user_mails(user_id, mail_id, status) "
                                  "SELECT id, ?, ? FROM users WHERE ? = 0 OR id = ?");
        deliver->Bind(1, mailId).Bind(2, status).Bind(3, userId).Bind(4, userId).Run();
        // One row was inserted per mailbox, so this count is the result; an unknown player gives
        // 0.
        delivered = db.Changes();
    });
    return delivered;
}

} // namespace palomir
