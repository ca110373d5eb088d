/*
 * Checks that text set on the clipboard reads back byte for byte, both on the plain engine fixture
 * and on the drawing fixture.
 */
#include "platform/Clipboard.h"
#include "tests/support/DrawingFixture.h"
#include "tests/support/EngineFixture.h"

namespace palomir {
namespace {

class ClipboardTest : public EngineFixture {};
class WindowClipboardTest : public DrawingFixture {};

// Mixes one-, two- and four-byte UTF-8 sequences, so handling only ASCII would show.
constexpr std::string_view SAMPLE = "Harbour \xc3\xa9t\xc3\xa9 \xf0\x9f\x8f\xa0";

TEST_F(ClipboardTest, WithoutAWindowTextIsKeptForPasting)
{
    Clipboard::SetText(SAMPLE);
    EXPECT_EQ(Clipboard::Text(), SAMPLE);
}

TEST_F(WindowClipboardTest, WithAWindowTextRoundTripsThroughTheDesktop)
{
    Clipboard::SetText(SAMPLE);
    EXPECT_EQ(Clipboard::Text(), SAMPLE);
}

} // namespace
} // namespace palomir
