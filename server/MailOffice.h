// Mail written by the operator, put into players' mailboxes.
#pragma once

#include "server/GameServer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace palomir {

class ServerStore;

/// Packs a mail as the game reads it (basE91 of the compressed JSON of title, body and gifts)
/// and delivers it.
class MailOffice {
public:
    /// To one player, or to every player with `userId` 0. Returns the mailboxes reached.
    static int Send(ServerStore& store, int64_t nowSeconds, int64_t userId,
                    const std::string& title, const std::string& content,
                    const std::vector<MailGift>& gifts);
    static std::string Pack(const std::string& title, const std::string& content,
                            const std::vector<MailGift>& gifts);
};

} // namespace palomir
