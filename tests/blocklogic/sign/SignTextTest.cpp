/*
 * Checks two independent steps for sign text: Wrap fits typed text into the sign's lines, and
 * Decode turns raw bytes into valid UTF-8.
 */
#include "blocklogic/sign/SignText.h"

#include <gtest/gtest.h>

#include "tests/support/Bytes.h"

namespace palomir {
namespace {

struct WrapCase {
    const char* name;
    std::string typed;
    std::string kept;
};

TEST(SignText, StaysWithinFourLinesOfFourteenCharacters)
{
    // Overflow goes to the front of the next line, so oX lands before yz. The fourth line has
    // nowhere to carry to, and its op is lost.
    const WrapCase cases[] = {
        {"twenty characters", "abcdefghijklmnopqrst", "abcdefghijklmn\nopqrst"},
        {"five lines", "1\n2\n3\n4\n5", "1\n2\n3\n4"},
        {"overflow of the fourth line", "a\nb\nc\nabcdefghijklmnop", "a\nb\nc\nabcdefghijklmn"},
        {"carry joins the next line", "abcdefghijklmnoX\nyz", "abcdefghijklmn\noXyz"},
        {"characters, not bytes", "ääääääääääääääö", "ääääääääääääää\nö"},
    };
    for (const WrapCase& c : cases) {
        const auto wrapped = SignText::Wrap(c.typed);
        ASSERT_TRUE(wrapped.has_value()) << c.name;
        EXPECT_EQ(*wrapped, c.kept) << c.name;
    }
    // An empty optional means that nothing had to change; empty text counts as fitting.
    EXPECT_FALSE(SignText::Wrap("fits\nas it is").has_value());
    EXPECT_FALSE(SignText::Wrap("").has_value());
}

TEST(SignText, InvalidBytesShowAsReplacementCharacters)
{
    EXPECT_EQ(SignText::Decode(test::Hex("48 69")), "Hi");
    EXPECT_EQ(SignText::Decode(test::Hex("C3 A4")), "ä");
    EXPECT_EQ(SignText::Decode(test::Hex("41 FF 42")), "A\uFFFDB");
    // Each rejected byte gives its own U+FFFD, so three surrogate bytes show as three marks.
    EXPECT_EQ(SignText::Decode(test::Hex("E2 98")), "\uFFFD\uFFFD") << "a cut sequence";
    EXPECT_EQ(SignText::Decode(test::Hex("C0 AF")), "\uFFFD\uFFFD") << "an overlong form";
    EXPECT_EQ(SignText::Decode(test::Hex("ED A0 80")), "\uFFFD\uFFFD\uFFFD") << "a surrogate";
}

} // namespace
} // namespace palomir
