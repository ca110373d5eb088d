// Invite codes: a player's id as a short text that friends type in.
#pragma once

#include <string>
#include <string_view>

namespace palomir {

/// A code is the base-62 head of id + `INVITE_OFFSET`, followed by a four-character check made
/// from the same value in the negative alphabet. Every client must use the same offset.
class InviteCode {
public:
    static constexpr int INVITE_OFFSET = 1000000;
    static constexpr size_t TAIL_LENGTH = 4;
    static constexpr int INVALID = -1;

    /// The code of a player id from 0 up to 2^31 - 1 - `INVITE_OFFSET`.
    static std::string CodeFromInt(int id);
    /// The player id of a code, taken as typed; `INVALID` for a code that is too short, whose
    /// check does not match or whose head is not a positive value.
    static int CodeToInt(std::string_view code);
};

} // namespace palomir
