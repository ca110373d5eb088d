/*
 * Adds quads for a focused field's selection and then its caret, reading the offsets and last edit
 * time straight from the field and the positions from its text view's layout. Without a field, a
 * view or focus it draws nothing.
 */
#include "platform/ui/TextFieldCaret.h"

#include "platform/Time.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiText.h"

#include <cmath>

namespace palomir {
namespace {

// The caret shows steadily for a moment after each edit, then blinks.
constexpr double CARET_STEADY_SECONDS = 0.5;
constexpr double CARET_BLINK_PERIOD = 1.0;
constexpr float CARET_WIDTH = 2.0f;
const glm::vec4 SELECTION_COLOUR{0.26f, 0.55f, 0.95f, 0.35f};

} // namespace

void TextFieldCaret::Draw(UiDrawList& list, const Box& box, float alpha) const
{
    const TextField* f = field.Get();
    const UiText* v = f ? f->view.Get() : nullptr;
    if (!f || !v || !f->IsFocused()) {
        return;
    }
    const TextLayout& layout = v->CurrentLayout();
    // The origin comes from the box passed in, while IndexAtScreen uses the text view's box; the
    // two must match for a click to land where the caret appears.
    const glm::vec2 origin = v->LayoutOrigin(box);
    Texture& white = *Sprite::White();
    const Box uv{glm::vec2(0.0f), glm::vec2(1.0f)};
    for (const Box& part : layout.SelectionBoxes(f->SelectionFrom(), f->SelectionTo())) {
        list.AddQuad(white, Box{origin + part.min, origin + part.max}, uv,
                     {SELECTION_COLOUR.x, SELECTION_COLOUR.y, SELECTION_COLOUR.z,
                      SELECTION_COLOUR.w * alpha});
    }
    const double sinceEdit = Clock::RealTime() - f->lastEdit;
    // The first half of each period is the visible one, so the caret shows until 1.0 s after an
    // edit, hides until 1.5 s and then returns.
    const bool shown =
        sinceEdit < CARET_STEADY_SECONDS ||
        std::fmod(sinceEdit - CARET_STEADY_SECONDS, CARET_BLINK_PERIOD) < CARET_BLINK_PERIOD * 0.5;
    if (shown) {
        const Box caret = layout.CaretBox(f->caret);
        // CaretBox has no width, so half the caret's width is added on each side.
        list.AddQuad(white,
                     Box{origin + caret.min - glm::vec2(CARET_WIDTH * 0.5f, 0.0f),
                         origin + caret.max + glm::vec2(CARET_WIDTH * 0.5f, 0.0f)},
                     uv, Tinted(alpha));
    }
}

} // namespace palomir
