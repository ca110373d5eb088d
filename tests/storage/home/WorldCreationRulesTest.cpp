/*
 * Checks the rules behind the new-world form: which names pass, how seed text becomes a number,
 * and which name is proposed for a player. Lengths and hashes count UTF-16 units, although the
 * texts are passed in as UTF-8. The tests are tables of inputs with fixed results, as the rules
 * need no engine or server.
 */
#include "storage/home/WorldCreationRules.h"

#include "foundation/codecs/Utf16.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

TEST(WorldCreationRules, NamesAreOneToTwentyLettersDigitsAndAFewMarks)
{
    // The table below keeps pointers into these two strings, so they must outlive it.
    const std::string tooLong = "World name must be between 1 and 20 characters long.";
    const std::string invalid = "World name contains invalid characters.";
    const struct {
        const char* name;
        const char* error; // nullptr: accepted
    } cases[] = {
        {"", tooLong.c_str()},
        {"abcdefghijklmnopqrst", nullptr},
        {"abcdefghijklmnopqrstu", tooLong.c_str()},
        {"Ada's world_2-b", nullptr},
        {"Harbour.Town", invalid.c_str()},
        {"Caf\xC3\xA9", invalid.c_str()},
        {"Tab\there", invalid.c_str()},
        // Length counts UTF-16 units: an emoji is two, so this is 21 and fails on length first.
        {"abcdefghijklmnopqrs\xF0\x9F\x8C\xB3", tooLong.c_str()},
    };
    for (const auto& c : cases) {
        // A marker text, to show that an accepted name leaves the caller's error as it was.
        std::string error = "untouched";
        const bool accepted = WorldCreationRules::ValidateWorldName(c.name, error);
        EXPECT_EQ(accepted, c.error == nullptr) << c.name;
        EXPECT_EQ(error, c.error ? c.error : "untouched") << c.name;
    }
}

TEST(WorldCreationRules, SeedTextKeepsSixDigitsWithTheNumbersSign)
{
    // The seed is the remainder after division by 1000000, with the sign kept: -1234567 gives
    // -234567. Text that is no number goes through the hash first, so "hello" with hash -327419862
    // gives -419862.
    const struct {
        const char* text;
        int32_t seed;
    } cases[] = {
        {"1234567", 234567},
        {"-1234567", -234567},
        {"  42 ", 42},
        {"+7", 7},
        {"999999", 999999},
        {"9223372036854775807", 775807},
        // Not a number: the text's hash, worked out by hand.
        {"hello", -419862},
        {"Palomir", 829680},
        {"x", 29398},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WorldCreationRules::SeedFromText(c.text), c.seed) << c.text;
    }
}

TEST(WorldCreationRules, TextHashIsFixedAcrossRunsAndCountsUtf16Units)
{
    // The values are written out because a changed hash would give another seed for the same text.
    // std::hash would not do, as it need only agree within one run.
    EXPECT_EQ(WorldCreationRules::TextHash("hello"), -327419862);
    EXPECT_EQ(WorldCreationRules::TextHash("Palomir"), 1639829680);
    // The cloud is three bytes in UTF-8 but one UTF-16 unit.
    EXPECT_EQ(WorldCreationRules::TextHash("Sky castle \xE2\x98\x81"), 532328558);
}

TEST(WorldCreationRules, TheProposedNameIsTheOwnersWorldAndAlwaysFits)
{
    // The ending "'s World" takes 8 of the 20 units and leaves 12 for the player, so "Alexandra
    // Montgomery" is cut to "Alexandra Mo". The split literals keep the "e" after \xA9 from being
    // read as part of the hex escape.
    const struct {
        const char* player;
        const char* proposed;
    } cases[] = {
        {"Player_3NaLI", "Player_3NaLI's World"},
        {"Bo", "Bo's World"},
        {"Alexandra Montgomery", "Alexandra Mo's World"},
        // Counted in 16-bit units, as the length rule counts: "é" is two bytes and one unit.
        {"Ren\xC3\xA9"
         "e Dupont-Marchal",
         "Ren\xC3\xA9"
         "e Dupont's World"},
    };
    for (const auto& c : cases) {
        const std::string proposed = WorldCreationRules::ProposedWorldName(c.player);
        EXPECT_EQ(proposed, c.proposed) << c.player;
        EXPECT_LE(Utf16::FromUtf8(proposed).size(), 20u) << proposed;
    }
}

TEST(WorldCreationRules, AnEmptySeedDrawsBelowOneHundredThousand)
{
    // Draws are random, so the test checks the bounds on a sample and not particular values.
    for (int i = 0; i < 50; ++i) {
        const int32_t seed = WorldCreationRules::RandomSeed();
        EXPECT_GE(seed, 0);
        EXPECT_LT(seed, 100000);
    }
}

} // namespace
} // namespace palomir
