/*
 * Checks text handling from the parser up to the component: rich text becomes runs of one colour
 * and size, UTF-8 is stepped by whole characters, a font face is picked for a character, and
 * TextLayout places lines, glyphs and carets. The plain tests call these parts directly, while the
 * UiTest ones put a UiText on a canvas and read the layout it holds. Positions in a text are byte
 * offsets, but Utf8Length counts characters.
 */
#include "platform/ui/FontLibrary.h"
#include "tests/platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

const glm::vec4 BROWN{0.3f, 0.2f, 0.1f, 1.0f};
const glm::vec4 RED_HEX{1.0f, 0.0f, 0.0f, 1.0f};

struct RichCase {
    const char* source;
    std::vector<TextRun> runs;
};

TEST(RichText, ForgivesUnclosedStrayAndUnknownTags)
{
    // Every row is parsed with brown and size 16 as the defaults, so 150% gives 24. Neighbouring
    // text of one style comes out as a single run: the dropped bold tags leave "ab" whole.
    const RichCase cases[] = {
        {"plain", {{"plain", BROWN, 16}}},
        {"a <color=#ff0000>red</color> b",
         {{"a ", BROWN, 16}, {"red", RED_HEX, 16}, {" b", BROWN, 16}}},
        // The short colour form.
        {"<#ff0000>red</color> b", {{"red", RED_HEX, 16}, {" b", BROWN, 16}}},
        // Left open: lasts to the end.
        {"<size=32>big", {{"big", BROWN, 32}}},
        {"<size=150%>x</size>y", {{"x", BROWN, 24}, {"y", BROWN, 16}}},
        // A closing tag with nothing open, and bold, are dropped.
        {"</color>a<b>b</b>", {{"ab", BROWN, 16}}},
        // Unknown, malformed or unfinished tags are shown as written.
        {"<blink>x", {{"<blink>x", BROWN, 16}}},
        {"<color=#zz0000>x", {{"<color=#zz0000>x", BROWN, 16}}},
        {"1 < 2 and 3 > 2", {{"1 < 2 and 3 > 2", BROWN, 16}}},
        {"a<", {{"a<", BROWN, 16}}},
        {"x<br>y", {{"x\ny", BROWN, 16}}},
        // Sizes stay drawable, however large or small a tag asks for, nested or not.
        {"<size=3e38><size=999%>x", {{"x", BROWN, 256}}},
        {"<size=0.001>x", {{"x", BROWN, 1}}},
    };
    for (const RichCase& c : cases) {
        EXPECT_EQ(RichText::Parse(c.source, BROWN, 16), c.runs) << c.source;
    }
    EXPECT_EQ(RichText::Strip("<color=red>3</color> gems"), "3 gems");
}

TEST(Utf8, StepsOverCharactersAndSurvivesMalformedBytes)
{
    // The literal is split because a "b" right after \x80 would be read as another hex digit. The
    // characters start at bytes 0, 1, 3 and 7.
    const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80"
                             "b"; // a é 😀 b
    EXPECT_EQ(Utf8Length(text), 4u);
    EXPECT_EQ(Utf8Next(text, 1), 3u);
    EXPECT_EQ(Utf8Next(text, 3), 7u);
    EXPECT_EQ(Utf8Previous(text, 7), 3u);
    EXPECT_EQ(Utf8Previous(text, 3), 1u);
    EXPECT_EQ(Utf8Decode(text, 3), U'\U0001F600');
    const std::string broken = "a\xE2\x82"
                               "b\xFF"; // a cut-off sequence and a stray byte
    // Each byte that is not part of a valid sequence counts as one character, so these five bytes
    // make five and stepping back from 3 lands on 2, inside the cut-off sequence.
    EXPECT_EQ(Utf8Length(broken), 5u);
    EXPECT_EQ(Utf8Decode(broken, 1), U'\uFFFD');
    EXPECT_EQ(Utf8Previous(broken, 3), 2u);
}

TEST(FontLibrary, EachCharacterFindsAFaceThatDrawsIt)
{
    FontLibrary& fonts = FontLibrary::Get();
    EXPECT_EQ(fonts.FaceFor(U'A'), FontFace::Body);
    EXPECT_EQ(fonts.FaceFor(U'\u0394'), FontFace::Fallback) << "Greek comes from the wide face";
    EXPECT_EQ(fonts.FaceFor(U'\U0001F48E'), FontFace::Emoji);
    EXPECT_EQ(fonts.FaceFor(U'\uF156'), FontFace::Icons); // a private-use UI symbol
}

TEST(TextLayout, WrapsAtSpacesToFitAndGrowsDownward)
{
    TextStyle style;
    const std::string text = "Build a harbour by the sea";
    // A width of 0 turns wrapping off, so the height is that of a single line.
    const TextLayout one = TextLayout::Build(text, style, 0.0f, 1.0f);
    EXPECT_EQ(one.LineCount(), 1);
    EXPECT_GT(one.Size().x, 100.0f);
    EXPECT_NEAR(one.Size().y, 16 * style.lineSpacing, 1e-3f);

    // Sixty percent of the full width is too little for one line but leaves room to spare over
    // two.
    const float width = one.Size().x * 0.6f;
    const TextLayout wrapped = TextLayout::Build(text, style, width, 1.0f);
    EXPECT_EQ(wrapped.LineCount(), 2);
    EXPECT_LE(wrapped.Size().x, width);
    // The second line starts with a whole word.
    const size_t secondLine = wrapped.IndexAt({0.0f, -wrapped.Size().y + 1.0f});
    // Layout y is 0 at the top and falls downward, so the point one unit above the bottom, at x =
    // 0, hits the start of the last line.
    EXPECT_NE(secondLine, 0u);
    EXPECT_EQ(text[secondLine - 1], ' ');

    // A word wider than the line is broken inside.
    const TextLayout narrow = TextLayout::Build("Unbreakable", style, 30.0f, 1.0f);
    EXPECT_GT(narrow.LineCount(), 1);
}

TEST(TextLayout, MeasuresTheSameAtEveryScaleWithinAPixel)
{
    TextStyle style;
    style.size = 24;
    const std::string text = "Rename world";
    // Sizes come back in layout units, not in scaled pixels, which is why every scale can be held
    // against the width at scale 1.
    const float reference = TextLayout::Build(text, style, 0, 1.0f).Size().x;
    for (const float scale : {0.8f, 1.5f, 2.0f, 3.0f}) {
        EXPECT_NEAR(TextLayout::Build(text, style, 0, scale).Size().x, reference, 1.0f) << scale;
    }
}

TEST(TextLayout, CaretsStepThroughCharactersAndMapBackFromPoints)
{
    TextStyle style;
    // With rich text off, "<b>" is three ordinary characters that each need a caret position.
    style.rich = false;
    const std::string text = "Hi \xF0\x9F\x98\x80 <b>";
    const TextLayout layout = TextLayout::Build(text, style, 0.0f, 1.0f);
    EXPECT_EQ(layout.ShownText(), text) << "typed text is shown as typed";
    float lastX = -1.0f;
    // The loop also visits text.size(), the caret behind the last character. From there i + 1 ends
    // it, so Utf8Next is never asked to step past the end.
    for (size_t i = 0; i <= text.size(); i = i < text.size() ? Utf8Next(text, i) : i + 1) {
        const Box caret = layout.CaretBox(i);
        EXPECT_GT(caret.min.x, lastX) << "at " << i;
        lastX = caret.min.x;
        EXPECT_EQ(layout.IndexAt({caret.min.x + 0.1f, -1.0f}), i);
    }
    // Points far outside the line give the nearest end of the text.
    EXPECT_EQ(layout.IndexAt({-50, -1}), 0u);
    EXPECT_EQ(layout.IndexAt({5000, -1}), text.size());
}

TEST_F(UiTest, TextReportsItsSizeToLayoutAndWhetherItIsCutOff)
{
    Ref<SceneObject> label = Element("Label", canvas, Box{{0, 0}, {400, 100}});
    auto& text = label->AddComponent<UiText>();
    text.SetText("A short line");
    const float width = Layout::PreferredSize(RectOf(label), Axis::Horizontal);
    EXPECT_GT(width, 40.0f);
    EXPECT_LT(width, 200.0f);
    EXPECT_FALSE(text.IsCutOff());
    RectOf(label).SetSizeDelta({width * 0.5f, 20});
    EXPECT_TRUE(text.IsCutOff()) << "two lines do not fit 20 units";
    text.SetText("<color=#ff0000>A</color>");
    RectOf(label).SetSizeDelta({400, 100});
    // No frame is stepped after the changes, so CurrentLayout has to be up to date when it is
    // read. The tag makes no glyph of its own, and glyph 0 is the "A".
    ASSERT_FALSE(text.CurrentLayout().Glyphs().empty());
    EXPECT_EQ(text.CurrentLayout().Glyphs()[0].colour, RED_HEX);
}

TEST_F(UiTest, EmojiAndIconsDrawFromTheAtlasBesideText)
{
    Ref<SceneObject> label = Element("Label", canvas, Box{{0, 0}, {400, 100}});
    auto& text = label->AddComponent<UiText>();
    text.SetText("3 \xF0\x9F\x92\x8E \xEF\x85\x96"); // 3 💎 and an icon
    const TextLayout& layout = text.CurrentLayout();
    // Spaces make no glyphs: five characters give three, with the emoji at 1 and the icon at 2.
    ASSERT_EQ(layout.Glyphs().size(), 3u);
    EXPECT_TRUE(layout.Glyphs()[1].colourGlyph);
    EXPECT_FALSE(layout.Glyphs()[2].colourGlyph);
    // The emoji is scaled to the text: about as tall as the size, not its 128-pixel strike.
    EXPECT_NEAR(layout.Glyphs()[1].box.Size().y, 16.0f, 4.0f);
}

} // namespace
} // namespace palomir
