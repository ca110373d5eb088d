#include "metagame/invites/InviteCode.h"

#include "foundation/math/StringFormaterCommon.h"

namespace palomir {
namespace {

std::string Tail(int value)
{
    std::string tail = StringFormaterCommon::ToBase62(-value);
    if (tail.size() < InviteCode::TAIL_LENGTH) {
        tail.insert(0, InviteCode::TAIL_LENGTH - tail.size(), '0');
    }
    return tail.substr(tail.size() - InviteCode::TAIL_LENGTH);
}

} // namespace

std::string InviteCode::CodeFromInt(int id)
{
    const int value = id + INVITE_OFFSET;
    return StringFormaterCommon::ToBase62(value) + Tail(value);
}

int InviteCode::CodeToInt(std::string_view code)
{
    if (code.size() < TAIL_LENGTH) {
        return INVALID;
    }
    const std::string_view head = code.substr(0, code.size() - TAIL_LENGTH);
    const std::string_view tail = code.substr(code.size() - TAIL_LENGTH);
    const int value = StringFormaterCommon::FromBase62(head);
    // A head at or below 0 (an empty one, or one that wraps past the largest int) names no
    // player, and its negation may not even exist.
    if (value <= 0 || Tail(value) != tail) {
        return INVALID;
    }
    return value - INVITE_OFFSET;
}

} // namespace palomir
