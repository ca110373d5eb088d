/*
 * Edits one line of UTF-8 text held with two byte offsets, the caret and the anchor; the selection
 * is whatever lies between them. Keys, typed text and the pointer move these offsets or go through
 * EraseSelection and Insert, and each such edit ends in Changed, which refreshes the view and
 * raises the event. Focus is not stored but asked of UiEvents. OnLateFrame compares it with the
 * frame before to notice when editing starts or ends, then scrolls the view to the caret.
 */
#include "platform/ui/TextField.h"

#include "platform/Time.h"
#include "platform/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiText.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace palomir {
namespace {

// Room kept between the caret and the box's edge when the text scrolls.
constexpr float SCROLL_MARGIN = 8.0f;

std::string& ProcessClipboard()
{
    static std::string clipboard;
    return clipboard;
}

bool IsControl(char32_t c)
{
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

} // namespace

std::string TextField::ClipboardText()
{
    if (Window::IsOpen() && SDL_HasClipboardText()) {
        // SDL hands over a buffer that the caller must release with SDL_free, so the text is
        // copied first.
        char* raw = SDL_GetClipboardText();
        std::string out = raw ? raw : "";
        SDL_free(raw);
        return out;
    }
    return ProcessClipboard();
}

void TextField::SetClipboardText(const std::string& utf8)
{
    if (Window::IsOpen()) {
        SDL_SetClipboardText(utf8.c_str());
    }
    // Also kept when a window is open, because ClipboardText falls back to it whenever SDL reports
    // no text.
    ProcessClipboard() = utf8;
}

void TextField::OnCreate()
{
    lastEdit = Clock::RealTime();
}

void TextField::SetText(std::string value, bool notify)
{
    // The cut walks whole characters, so it cannot split a sequence. With a limit of 2, "aéb" (4
    // bytes) moves end to 1 and then 3, leaving "aé".
    if (maxLength > 0 && Utf8Length(value) > static_cast<size_t>(maxLength)) {
        size_t end = 0;
        for (int i = 0; i < maxLength; ++i) {
            end = Utf8Next(value, end);
        }
        value.resize(end);
    }
    // Compared before the move below empties value.
    const bool changed = value != text;
    text = std::move(value);
    caret = anchor = text.size();
    if (UiText* v = view.Get()) {
        v->SetText(text);
    }
    if (changed && notify) {
        valueChanged.Raise(text);
    }
}

void TextField::SetMaxLength(int characters)
{
    maxLength = std::max(0, characters);
    // Passing the current text through SetText cuts it to the new limit without raising the event;
    // the caret goes to the end.
    SetText(text, false);
}

void TextField::SetTextView(UiText* v)
{
    view = Ref<UiText>(v);
    if (v) {
        v->SetRichText(false);
        v->SetWrap(false);
        v->SetText(text);
    }
}

void TextField::SetPlaceholder(UiText* v)
{
    placeholder = Ref<UiText>(v);
}

bool TextField::IsFocused() const
{
    return IsActiveAndEnabled() && UiEvents::Selected().Get() == &Owner();
}

void TextField::Focus()
{
    UiEvents::SetSelected(Ref<SceneObject>(Owner()));
}

void TextField::Select(size_t from, size_t to)
{
    // from becomes the fixed end and to the caret, so from may be the larger. Both are byte
    // offsets, limited to the text's length.
    anchor = std::min(from, text.size());
    caret = std::min(to, text.size());
}

void TextField::Changed()
{
    lastEdit = Clock::RealTime();
    if (UiText* v = view.Get()) {
        v->SetText(text);
    }
    valueChanged.Raise(text);
}

// Leaves the caret where the selection began and tells nobody; the caller follows with Changed
// once its edit is complete.
void TextField::EraseSelection()
{
    const size_t from = SelectionFrom();
    text.erase(from, SelectionTo() - from);
    caret = anchor = from;
}

void TextField::Insert(std::string_view typed)
{
    std::string accepted;
    size_t room = maxLength > 0 ? static_cast<size_t>(maxLength) : SIZE_MAX;
    // The selection is about to be replaced, so its characters do not use up room. With a limit of
    // 5 and 2 of 5 characters selected, kept is 3 and 2 more fit.
    const size_t kept =
        Utf8Length(text) -
        Utf8Length(std::string_view(text).substr(SelectionFrom(), SelectionTo() - SelectionFrom()));
    room = room > kept ? room - kept : 0;
    for (size_t i = 0; i < typed.size() && room > 0;) {
        const size_t next = Utf8Next(typed, i);
        const char32_t c = Utf8Decode(typed, i);
        // Malformed bytes decode to 0xFFFD and are dropped. Newlines count as control characters,
        // so pasted lines are joined into one.
        if (!IsControl(c) && c != 0xFFFD && (!filter || filter(c))) {
            accepted.append(typed.substr(i, next - i));
            --room;
        }
        i = next;
    }
    // When nothing passes the filter or fits, the selection stays as it was.
    if (accepted.empty()) {
        return;
    }
    // Erasing first puts the caret at the selection's start, where the new text belongs.
    EraseSelection();
    text.insert(caret, accepted);
    caret = anchor = caret + accepted.size();
    Changed();
}

void TextField::MoveCaret(size_t to, bool extend)
{
    caret = std::min(to, text.size());
    // With extend, the anchor stays behind and the selection grows or shrinks towards the caret.
    if (!extend) {
        anchor = caret;
    }
    lastEdit = Clock::RealTime();
}

bool TextField::OnKey(UiKey key, bool shift)
{
    if (!IsFocused() || !IsInteractable()) {
        return false;
    }
    const bool selection = SelectionFrom() != SelectionTo();
    switch (key) {
    case UiKey::Left:
        // Without Shift, an arrow key collapses a selection to its near end instead of stepping
        // one character.
        MoveCaret(selection && !shift ? SelectionFrom() : Utf8Previous(text, caret), shift);
        return true;
    case UiKey::Right:
        MoveCaret(selection && !shift ? SelectionTo() : Utf8Next(text, caret), shift);
        return true;
    case UiKey::Home:
    case UiKey::Up:
        MoveCaret(0, shift);
        return true;
    case UiKey::End:
    case UiKey::Down:
        MoveCaret(text.size(), shift);
        return true;
    case UiKey::Backspace:
        if (!selection) {
            // With nothing selected, the character before the caret is selected and then erased.
            // At the start of the text the range stays empty, so no event is raised.
            anchor = Utf8Previous(text, caret);
        }
        if (SelectionFrom() != SelectionTo()) {
            EraseSelection();
            Changed();
        }
        return true;
    case UiKey::Delete:
        if (!selection) {
            anchor = Utf8Next(text, caret);
        }
        if (SelectionFrom() != SelectionTo()) {
            EraseSelection();
            Changed();
        }
        return true;
    case UiKey::SelectAll:
        Select(0, text.size());
        return true;
    case UiKey::Copy:
    case UiKey::Cut:
        if (selection) {
            SetClipboardText(text.substr(SelectionFrom(), SelectionTo() - SelectionFrom()));
            if (key == UiKey::Cut) {
                EraseSelection();
                Changed();
            }
        }
        return true;
    case UiKey::Paste:
        Insert(ClipboardText());
        return true;
    case UiKey::Enter:
        // Submit is raised while the field is still selected; the end of editing is noticed
        // afterwards, in OnLateFrame.
        submitted.Raise(text);
        UiEvents::SetSelected({});
        return true;
    case UiKey::Escape:
        UiEvents::SetSelected({});
        return true;
    case UiKey::Tab:
        return false;
    }
    return false;
}

void TextField::OnText(std::string_view typed)
{
    if (IsFocused() && IsInteractable()) {
        Insert(typed);
    }
}

size_t TextField::IndexAtScreen(glm::vec2 screen) const
{
    const UiText* v = view.Get();
    const Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    if (!v || !canvas) {
        return text.size();
    }
    const Box box = v->Owner().GetComponent<UiRect>()->CanvasBox();
    // The layout's indices belong to points relative to its own origin, so the screen point goes
    // to canvas units and then loses that origin.
    const glm::vec2 point = canvas->ScreenToCanvas(screen) - v->LayoutOrigin(box);
    return v->CurrentLayout().IndexAt(point);
}

void TextField::OnPointerDown(const PointerEvent& event)
{
    Selectable::OnPointerDown(event);
    if (IsInteractable()) {
        MoveCaret(IndexAtScreen(event.position), false);
    }
}

void TextField::OnBeginDrag(const PointerEvent& event)
{
    OnDrag(event);
}

void TextField::OnDrag(const PointerEvent& event)
{
    if (IsFocused()) {
        MoveCaret(IndexAtScreen(event.position), true);
    }
}

// Scrolls no further than needed to keep the caret a margin away from either edge. With a width of
// 100 and the caret at the end of 150 units of text, scroll becomes 150 - 100 + 8 = 58; moving the
// caret to 60 then gives 52.
void TextField::KeepCaretShown()
{
    UiText* v = view.Get();
    const UiRect* field = Owner().GetComponent<UiRect>();
    if (!v || !field) {
        return;
    }
    const UiRect* textRect = v->Owner().GetComponent<UiRect>();
    const float width = textRect ? textRect->Size().x : field->Size().x;
    const float textWidth = v->CurrentLayout().Size().x;
    const float caretX = v->CurrentLayout().CaretBox(caret).min.x;
    if (textWidth <= width) {
        scroll = 0.0f;
    } else if (caretX - scroll > width - SCROLL_MARGIN) {
        scroll = caretX - width + SCROLL_MARGIN;
    } else if (caretX - scroll < SCROLL_MARGIN) {
        scroll = std::max(0.0f, caretX - SCROLL_MARGIN);
    }
    // Pulls the text back after a deletion, when the old scroll would lie past its new end.
    scroll = std::clamp(scroll, 0.0f, std::max(0.0f, textWidth - width + SCROLL_MARGIN));
    glm::vec3 offset = v->GetTransform().LocalPosition();
    offset.x = -scroll;
    v->GetTransform().SetLocalPosition(offset);
}

void TextField::OnLateFrame()
{
    Selectable::OnLateFrame();
    const bool focused = IsFocused();
    // Catches every loss of focus in one place, whether by Enter, Escape or another element being
    // selected. The selection collapses to the caret.
    if (wasFocused && !focused) {
        endEdit.Raise(text);
        anchor = caret;
    }
    if (!wasFocused && focused) {
        lastEdit = Clock::RealTime();
    }
    wasFocused = focused;
    if (UiText* p = placeholder.Get()) {
        p->Owner().SetActive(text.empty() && !focused);
    }
    KeepCaretShown();
}

void TextField::OnDisable()
{
    // IsFocused is false once the element is inactive, so the selection is also checked directly.
    if (IsFocused() || UiEvents::Selected().Get() == &Owner()) {
        UiEvents::SetSelected({});
    }
    if (wasFocused) {
        // Cleared before the event, so that a later OnLateFrame does not raise it a second time.
        wasFocused = false;
        endEdit.Raise(text);
    }
    Selectable::OnDisable();
}

} // namespace palomir
