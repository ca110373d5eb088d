// One mail of the player's mailbox.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace palomir {

class ProductInfo;

/// A mail's state bits, as the server stores them.
namespace MailState {
inline constexpr int Deleted = 0;
inline constexpr int Active = 1;
inline constexpr int Read = 2;
inline constexpr int HasGift = 4;
inline constexpr int GiftClaimed = 8;
/// Listed, read, and its gift claimed.
inline constexpr int AllClaimed = Active | Read | HasGift | GiftClaimed;
} // namespace MailState

/// A mail as the server sent it, with its body unpacked. A gift names a product of some
/// catalogue; one this version lacks has no product and blocks the mail's claim.
struct MailData {
    std::string mail_id;
    std::string content;
    int64_t timeStamp = 0;
    int status = 0;
    int mailState = 0;
    std::string title;
    std::string serializedContent;
    std::vector<std::pair<ProductInfo*, int>> gifts;

    bool IsActive() const { return (mailState & MailState::Active) != 0; }
    bool IsRead() const { return (mailState & MailState::Read) != 0; }
    bool HasUnclaimedGift() const
    {
        return (mailState & (MailState::HasGift | MailState::GiftClaimed)) == MailState::HasGift;
    }
    bool HasGiftWithoutProduct() const;

    /// Reads the packed body (basE91 of a compressed JSON of title, content and gifts) and
    /// takes `mailState` from `status`. False, with nothing changed, for a body that does not
    /// decode.
    bool Unpack();
    /// The time stamp's UTC date, "dd/MM/yyyy".
    std::string DateText() const;
};

} // namespace palomir
