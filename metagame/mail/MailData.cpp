/*
 * Unpacks a mail's sealed body into title, text and gifts, and answers questions about the result.
 * Unpack has to succeed before the state tests mean anything, because `mailState` starts at 0 and
 * is copied from `status` only at its end. The gift check and the date text read plain fields and
 * change nothing.
 */
#include "metagame/mail/MailData.h"

#include "foundation/codecs/ByteEncoder.h"
#include "foundation/root/GlobalData.h"
#include "platform/Json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

namespace palomir {
namespace {

/// A mail body is small; anything that inflates past this is not one.
constexpr size_t MAX_BODY_BYTES = 256 * 1024;

} // namespace

bool MailData::HasGiftWithoutProduct() const
{
    // A mail without gifts gives false, so an empty list never blocks a claim.
    return std::any_of(gifts.begin(), gifts.end(),
                       [](const auto& gift) { return gift.first == nullptr; });
}

bool MailData::Unpack()
{
    Json body;
    try {
        const std::vector<uint8_t> packed = ByteEncoder::FromBase91(content);
        const auto plain = ByteEncoder::Decompress(packed, MAX_BODY_BYTES);
        if (!plain) {
            return false;
        }
        const std::string text(plain->begin(), plain->end());
        if (!JsonText::Parse(text, body) || !body.is_object()) {
            return false;
        }
        // The locals collect everything first, since a later gift can still throw; the members are
        // assigned only once the whole body has been read. A missing title or content becomes an
        // empty string, while one of the wrong type throws.
        std::string newTitle = body.value("title", std::string());
        std::string newContent = body.value("content", std::string());
        std::vector<std::pair<ProductInfo*, int>> newGifts;
        const GlobalData* root = GlobalData::Instance().Get();
        if (const auto list = body.find("gifts"); list != body.end() && list->is_array()) {
            for (const Json& gift : *list) {
                // `at` throws on a missing key, so one malformed gift makes the whole mail
                // unreadable rather than silently dropping that gift.
                const int feature = gift.at("feature_id").get<int>();
                const int product = gift.at("product_id").get<int>();
                const int amount = gift.at("amount").get<int>();
                // An unknown product stays in the list as null, which is what
                // HasGiftWithoutProduct looks for. Without a GlobalData instance every gift ends
                // up null.
                newGifts.emplace_back(root ? root->GetProduct(feature, product) : nullptr, amount);
            }
        }
        title = std::move(newTitle);
        serializedContent = std::move(newContent);
        gifts = std::move(newGifts);
    } catch (const std::exception&) {
        // Not basE91, not a sealed blob, or JSON of the wrong shape: the mail is unreadable.
        return false;
    }
    mailState = status;
    return true;
}

std::string MailData::DateText() const
{
    // The stamp counts seconds since 1970: 86399 gives 01/01/1970 and 86400 gives 02/01/1970.
    const auto days = std::chrono::floor<std::chrono::days>(
        std::chrono::sys_seconds{std::chrono::seconds{timeStamp}});
    const std::chrono::year_month_day date{days};
    return fmt::format("{:02}/{:02}/{:04}", static_cast<unsigned>(date.day()),
                       static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
}

} // namespace palomir
