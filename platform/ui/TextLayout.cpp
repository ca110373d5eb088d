/*
 * Turns text into placed glyphs, lines and caret stops, and answers where a byte index lies and
 * which index a point hits. Build joins the styled runs into one shown string, shapes it into
 * glyphs measured in units, breaks these into lines and places them with y falling from 0. The
 * caret and selection queries then work on the stored stops and lines alone. The UTF-8 helpers set
 * what counts as one character, and TextField steps and counts with them too, so both agree on
 * malformed input.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/FontLibrary.h"
#include "platform/ui/RichText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace palomir {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

size_t SequenceLength(uint8_t lead)
{
    if (lead < 0x80) {
        return 1;
    }
    if ((lead >> 5) == 0x6) {
        return 2;
    }
    if ((lead >> 4) == 0xE) {
        return 3;
    }
    if ((lead >> 3) == 0x1E) {
        return 4;
    }
    // A continuation byte or an impossible lead also gets 1; ValidSequence then rejects it, as a
    // single byte must be below 0x80.
    return 1;
}

bool ValidSequence(std::string_view text, size_t index, size_t length)
{
    if (length == 1) {
        return static_cast<uint8_t>(text[index]) < 0x80;
    }
    if (index + length > text.size()) {
        return false;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<uint8_t>(text[index + i]) >> 6) != 0x2) {
            return false;
        }
    }
    return true;
}

/// One glyph on its way to a line, in units.
struct Pending {
    FontFace face;
    uint32_t glyph;
    // Byte index into the shown text of the character this glyph came from; glyphs may share one.
    size_t cluster;
    float advance;
    glm::vec2 offset;
    int pixelSize;
    float size;
    glm::vec4 colour;
    bool space;
};

/// Shapes run by run, and face by face within a run, into glyphs in units. `runStart` holds
/// where each run begins in `shown`.
std::vector<Pending> ShapeRuns(FontLibrary& fonts, const std::vector<TextRun>& runs,
                               const std::vector<size_t>& runStart, const std::string& shown,
                               float pixelsPerUnit)
{
    std::vector<Pending> glyphs;
    std::vector<FontLibrary::ShapedGlyph> shaped;
    for (size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        const size_t begin = runStart[r];
        const size_t end = begin + run.text.size();
        // Glyphs are made at whole pixel sizes, and unitsPerPixel scales them back to the exact
        // size asked for. Size 13 at 1.5 pixels per unit gives 19.5, rounded to 20, and 13 / 20 =
        // 0.65 units per pixel.
        const int pixelSize = std::max(1, static_cast<int>(std::lround(run.size * pixelsPerUnit)));
        const float unitsPerPixel = run.size / static_cast<float>(pixelSize);
        size_t i = begin;
        while (i < end) {
            const FontFace face = fonts.FaceFor(Utf8Decode(shown, i));
            size_t j = Utf8Next(shown, i);
            // A newline is a run of its own; the text after it starts the next run.
            while (j < end && shown[i] != '\n') {
                const char32_t c = Utf8Decode(shown, j);
                // Joiners, variation selectors, skin tones and combining marks stay with the
                // character before them whatever face they would get alone; splitting there would
                // shape an emoji or accented letter in pieces.
                const bool joins = c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) ||
                                   (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0x0300 && c <= 0x036F);
                if (c == '\n' || (!joins && fonts.FaceFor(c) != face)) {
                    break;
                }
                j = Utf8Next(shown, j);
            }
            if (shown[i] == '\n') {
                // The newline keeps a place in the list, with glyph 0 and no advance, so that
                // BreakLines can find it.
                glyphs.push_back(
                    Pending{face, 0, i, 0.0f, {}, pixelSize, run.size, run.colour, false});
                i = j;
                continue;
            }
            shaped.clear();
            fonts.Shape(face, shown, i, j - i, pixelSize, shaped);
            for (const FontLibrary::ShapedGlyph& g : shaped) {
                glyphs.push_back(Pending{g.face, g.glyph, g.cluster, g.advance * unitsPerPixel,
                                         g.offset * unitsPerPixel, pixelSize, run.size, run.colour,
                                         shown[g.cluster] == ' '});
            }
            i = j;
        }
    }
    return glyphs;
}

/// A line's glyphs, from `first` to `last` (exclusive).
struct LineSpan {
    size_t first;
    size_t last;
};

/// Breaks into lines: at newlines, and when `wraps` at the last space before `maxWidth` runs
/// out (or inside a word that alone is too wide).
std::vector<LineSpan> BreakLines(const std::vector<Pending>& glyphs, const std::string& shown,
                                 bool wraps, float maxWidth)
{
    std::vector<LineSpan> spans;
    size_t lineFirst = 0;
    float x = 0.0f;
    size_t lastSpace = std::numeric_limits<size_t>::max();
    for (size_t k = 0; k < glyphs.size(); ++k) {
        const Pending& g = glyphs[k];
        if (g.glyph == 0 && shown[g.cluster] == '\n') {
            // The newline belongs to neither line. Text that ends in one therefore gets an empty
            // last line from the push after the loop.
            spans.push_back({lineFirst, k});
            lineFirst = k + 1;
            x = 0.0f;
            lastSpace = std::numeric_limits<size_t>::max();
            continue;
        }
        // Spaces never start a new line but hang over the edge. The small tolerance keeps rounding
        // from breaking a line that just fits, and k > lineFirst gives each line at least one
        // glyph. With advances of 10 and a width of 40, "ab cd" overflows at d and breaks after
        // the space, so "cd" moves down.
        if (wraps && !g.space && x + g.advance > maxWidth + 1e-3f && k > lineFirst) {
            const size_t breakAt =
                lastSpace != std::numeric_limits<size_t>::max() ? lastSpace + 1 : k;
            spans.push_back({lineFirst, breakAt});
            lineFirst = breakAt;
            x = 0.0f;
            // The glyphs moved down with the broken word already take up room on the new line.
            for (size_t m = lineFirst; m < k; ++m) {
                x += glyphs[m].advance;
            }
            lastSpace = std::numeric_limits<size_t>::max();
        }
        if (g.space) {
            lastSpace = k;
        }
        x += g.advance;
    }
    spans.push_back({lineFirst, glyphs.size()});
    return spans;
}

} // namespace

size_t Utf8Next(std::string_view text, size_t index)
{
    if (index >= text.size()) {
        return text.size();
    }
    const size_t length = SequenceLength(static_cast<uint8_t>(text[index]));
    // A malformed byte counts as one character, so loops that step with this move forward until
    // the end.
    return index + (ValidSequence(text, index, length) ? length : 1);
}

size_t Utf8Previous(std::string_view text, size_t index)
{
    if (index == 0) {
        return 0;
    }
    size_t start = index - 1;
    // Back over up to three continuation bytes, if they belong to one valid sequence.
    for (size_t back = 1; back <= 3 && start > 0; ++back) {
        if ((static_cast<uint8_t>(text[start]) >> 6) != 0x2) {
            break;
        }
        --start;
    }
    // The start found counts only if its sequence ends exactly at index. For "a" followed by a
    // stray continuation byte, index 2 backs up to 0, but the next step from 0 is 1, so the stray
    // byte stands alone and 1 is returned.
    return Utf8Next(text, start) == index ? start : index - 1;
}

// index must be inside the text, as the lead byte is read without a check. The bytes C3 A9 give (3
// << 6) | 0x29 = 0xE9, which is "é".
char32_t Utf8Decode(std::string_view text, size_t index)
{
    const size_t length = SequenceLength(static_cast<uint8_t>(text[index]));
    if (!ValidSequence(text, index, length)) {
        return REPLACEMENT;
    }
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[index + i]); };
    switch (length) {
    case 1:
        return byte(0);
    case 2:
        return ((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
    case 3:
        return ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
    default:
        return ((byte(0) & 0x07u) << 18) | ((byte(1) & 0x3Fu) << 12) | ((byte(2) & 0x3Fu) << 6) |
               (byte(3) & 0x3Fu);
    }
}

size_t Utf8Length(std::string_view text)
{
    size_t n = 0;
    for (size_t i = 0; i < text.size(); i = Utf8Next(text, i)) {
        ++n;
    }
    return n;
}

// Indices in the result count bytes of `shown`, the joined text of the runs, which need not match
// `text` when the style is rich.
TextLayout TextLayout::Build(std::string_view text, const TextStyle& style, float maxWidth,
                             float pixelsPerUnit)
{
    FontLibrary& fonts = FontLibrary::Get();
    TextLayout layout;
    std::vector<TextRun> runs =
        style.rich ? RichText::Parse(text, style.colour, style.size)
                   : std::vector<TextRun>{TextRun{std::string(text), style.colour, style.size}};
    // The shown text, with the style of each byte's run.
    std::vector<size_t> runStart;
    for (const TextRun& run : runs) {
        runStart.push_back(layout.shown.size());
        layout.shown += run.text;
    }
    const std::string& shown = layout.shown;

    const std::vector<Pending> glyphs = ShapeRuns(fonts, runs, runStart, shown, pixelsPerUnit);
    // A width of zero or less means no limit, so only newlines break lines.
    const bool wraps = style.wrap && maxWidth > 0.0f;
    const std::vector<LineSpan> spans = BreakLines(glyphs, shown, wraps, maxWidth);

    // Place the lines.
    const float ascent = fonts.Ascent();
    const float descent = fonts.Descent();
    float top = 0.0f;
    float widest = 0.0f;
    std::vector<float> widths;
    for (const LineSpan& span : spans) {
        // Starting from the style's size gives an empty line its height and keeps smaller runs
        // from shrinking a line.
        float lineSize = style.size;
        float width = 0.0f;
        float trailing = 0.0f;
        for (size_t k = span.first; k < span.last; ++k) {
            lineSize = std::max(lineSize, glyphs[k].size);
            width += glyphs[k].advance;
            // Any other glyph resets this, so only the spaces after the last visible glyph are
            // left out of the width.
            trailing = glyphs[k].space ? trailing + glyphs[k].advance : 0.0f;
        }
        width -= trailing; // spaces at a line's end take no room
        widths.push_back(width);
        widest = std::max(widest, width);
        const float height = lineSize * style.lineSpacing;
        const size_t begin = span.first < glyphs.size() ? glyphs[span.first].cluster : shown.size();
        // A line ends where the next glyph begins: at the newline itself, or at the following
        // line's first character after a wrap.
        const size_t end = span.last < glyphs.size() ? glyphs[span.last].cluster : shown.size();
        layout.lines.push_back(Line{top, height, width, begin, end});
        top -= height;
    }
    // Wrapped text aligns within the given width, other text within its widest line. Unwrapped
    // lines of 60 and 100 with alignment.x 0.5 start at 20 and 0.
    const float alignWidth = wraps ? maxWidth : widest;
    // Read before any glyph is fetched, so that an atlas cleared during the loop shows up as a
    // different number in the check after it.
    layout.atlasGeneration = fonts.Generation();
    for (size_t l = 0; l < spans.size(); ++l) {
        Line& line = layout.lines[l];
        float pen = (alignWidth - widths[l]) * style.alignment.x;
        // Centre the glyphs' ascent and descent in the line's height.
        const float lineSize = line.height / style.lineSpacing;
        // Descent counts as a positive share of the size. For size 10, height 12, ascent 0.8 and
        // descent 0.2, the spare 2 units are halved and the baseline lies 1 + 8 = 9 below the
        // line's top.
        const float baseline =
            line.top - (line.height - lineSize * (ascent + descent)) * 0.5f - lineSize * ascent;
        for (size_t k = spans[l].first; k < spans[l].last; ++k) {
            const Pending& g = glyphs[k];
            // Glyphs of one cluster share a single stop, so the caret cannot land inside a
            // ligature or between a letter and its mark.
            if (k == spans[l].first || g.cluster != glyphs[k - 1].cluster) {
                layout.stops.push_back(CaretStop{g.cluster, pen, static_cast<int>(l)});
            }
            if (g.glyph != 0 && !g.space) {
                const FontLibrary::GlyphImage& image = fonts.Glyph(g.face, g.glyph, g.pixelSize);
                if (image.size.x > 0.0f) {
                    const float unitsPerPixel = g.size / static_cast<float>(g.pixelSize);
                    const glm::vec2 min =
                        glm::vec2(pen, baseline) + g.offset + image.bearing * unitsPerPixel;
                    // Glyphs with their own colours are tinted white to keep them, and take only
                    // the alpha of the run.
                    layout.glyphs.push_back(PlacedGlyph{
                        Box{min, min + image.size * unitsPerPixel}, image.uv,
                        image.colour ? glm::vec4(1.0f, 1.0f, 1.0f, g.colour.w) : g.colour,
                        image.colour});
                }
            }
            pen += g.advance;
        }
        // Gives every line, even an empty one, a stop at its end. After a wrap it has the same
        // index as the next line's first stop.
        layout.stops.push_back(CaretStop{line.end, pen, static_cast<int>(l)});
    }
    // A glyph's picture may have come from an atlas that was cleared since; lay out again.
    if (layout.atlasGeneration != fonts.Generation()) {
        return Build(text, style, maxWidth, pixelsPerUnit);
    }
    // top has gone down by each line's height, so its negative is the total height.
    layout.size = {widest, -top};
    return layout;
}

Box TextLayout::CaretBox(size_t index) const
{
    const CaretStop* best = nullptr;
    for (const CaretStop& stop : stops) {
        // Finds the last stop at or before index. On equal indices the later one wins, so at a
        // wrap the caret shows at the start of the next line; an index inside a cluster goes to
        // the cluster's start.
        if (stop.index <= index && (!best || stop.index >= best->index)) {
            best = &stop;
        }
    }
    if (!best) {
        const float height = lines.empty() ? 0.0f : lines[0].height;
        return Box{{0.0f, -height}, {0.0f, 0.0f}};
    }
    const Line& line = lines[best->line];
    return Box{{best->x, line.top - line.height}, {best->x, line.top}};
}

size_t TextLayout::IndexAt(glm::vec2 point) const
{
    if (lines.empty()) {
        return 0;
    }
    int lineIndex = static_cast<int>(lines.size()) - 1;
    for (size_t l = 0; l < lines.size(); ++l) {
        // Lines run downwards, so the first one whose bottom is below the point is taken. A point
        // above the text hits the first line, and one below it keeps the last.
        if (point.y > lines[l].top - lines[l].height) {
            lineIndex = static_cast<int>(l);
            break;
        }
    }
    size_t best = lines[lineIndex].begin;
    float bestDistance = std::numeric_limits<float>::max();
    for (const CaretStop& stop : stops) {
        // Only stops on the chosen line compete; when two are equally near, the earlier one stays.
        if (stop.line == lineIndex && std::abs(stop.x - point.x) < bestDistance) {
            bestDistance = std::abs(stop.x - point.x);
            best = stop.index;
        }
    }
    return best;
}

std::vector<Box> TextLayout::SelectionBoxes(size_t from, size_t to) const
{
    if (from > to) {
        std::swap(from, to);
    }
    std::vector<Box> boxes;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        // The range is clipped to each line. Lines it does not touch, and empty ones, end up with
        // begin >= end and get no box.
        const size_t begin = std::max(from, line.begin);
        const size_t end = std::min(to, line.end);
        if (begin >= end) {
            continue;
        }
        const float x0 = CaretBox(begin).min.x;
        const float x1 = CaretBox(end).min.x;
        boxes.push_back(
            Box{{std::min(x0, x1), line.top - line.height}, {std::max(x0, x1), line.top}});
    }
    return boxes;
}

} // namespace palomir
