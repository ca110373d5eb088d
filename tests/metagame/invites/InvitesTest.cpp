/*
 * Checks that invite codes turn back into their ids and that altered codes are refused, and that
 * the shipped prizes and quests keep to their rules. A code is a head in base 62 that carries the
 * number, followed by a tail of fixed length that checks it.
 */
#include "metagame/invites/InviteCatalogue.h"
#include "metagame/invites/InviteCode.h"

#include "foundation/math/StringFormaterCommon.h"

#include <gtest/gtest.h>

#include <climits>

namespace palomir {
namespace {

TEST(InviteCode, EveryIdComesBackFromItsCode)
{
    // 61 and 62 lie on either side of the base 62 digit limit. The last id is the largest that
    // INVITE_OFFSET can be added to without passing INT_MAX.
    for (const int id : {0, 1, 61, 62, 999999, 123456789, INT_MAX - InviteCode::INVITE_OFFSET}) {
        const std::string code = InviteCode::CodeFromInt(id);
        EXPECT_EQ(InviteCode::CodeToInt(code), id) << code;
    }
}

TEST(InviteCode, ACodeIsTakenExactlyAsTypedAndItsCheckMustMatch)
{
    const std::string code = InviteCode::CodeFromInt(4321);
    std::string changedTail = code;
    // Picks a letter sure to differ from the present one: a tail ending in 'a' gets 'b', any other
    // gets 'a'.
    changedTail.back() = changedTail.back() == 'a' ? 'b' : 'a';
    std::string lowered = code;
    for (char& c : lowered) {
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The lowered code is a valid case only while the code for 4321 contains a capital letter;
    // keep that in mind when changing the id.
    const struct {
        const char* what;
        std::string code;
    } invalid[] = {
        {"a trailing space", code + " "},
        {"another check", changedTail},
        {"too short", "abc"},
        {"no head", code.substr(code.size() - InviteCode::TAIL_LENGTH)},
        {"another case", lowered},
        // This head wraps to the smallest int, whose negation does not exist.
        {"a head that wraps", "2LKcb2" + std::string("0000")},
    };
    for (const auto& c : invalid) {
        EXPECT_EQ(InviteCode::CodeToInt(c.code), InviteCode::INVALID) << c.what;
    }
    // Confirms that the head used in the last case really decodes to INT_MIN, so that case tests
    // the wrap and not some other fault.
    EXPECT_EQ(StringFormaterCommon::FromBase62("2LKcb2"), INT_MIN) << "the head of the mend";
}

TEST(InviteCatalogue, TheShippedPrizesIncludeTicketsAndEveryQuestHasAKnownCondition)
{
    const auto catalogue =
        InviteCatalogue::LoadFile(InviteCatalogue::DefaultFile(PALOMIR_ASSET_DIR));
    ASSERT_GE(catalogue->milestones.size(), 5u);
    bool tickets = false;
    int previous = 0;
    for (const auto& milestone : catalogue->milestones) {
        // Starting from 0, the strict comparison also demands at least one friend for the first
        // prize and refuses equal thresholds.
        EXPECT_GT(milestone.friends, previous) << "thresholds grow";
        previous = milestone.friends;
        tickets = tickets || milestone.reward->currency == Currency::Ticket;
    }
    EXPECT_TRUE(tickets);
    for (const auto& quest : catalogue->quests) {
        for (const int condition : quest.conditions) {
            EXPECT_GE(condition, 0);
            EXPECT_LE(condition, 9) << quest.name;
        }
    }
}

} // namespace
} // namespace palomir
