// A box the player types into.
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiKey.h"

#include <functional>
#include <string>

namespace palomir {

class UiText;

/// One line of text input. Pressing it gives it the keyboard (it then swallows every game key);
/// typing inserts at the caret, replacing any selection; the arrows, Home and End move the
/// caret (with Shift they select); Backspace and Delete remove a character or the selection;
/// Ctrl+A, C, X and V select all, copy, cut and paste. Enter submits and Escape ends editing;
/// both, and losing the selection, raise `OnEndEdit`. Text is UTF-8, counted and stepped in
/// characters; `MaxLength` characters at most (0 for no limit). What the player typed is shown
/// as typed: rich text is off for it. Text wider than the box scrolls to keep the caret shown.
class TextField : public Selectable, public KeyboardReceiver {
public:
    const std::string& Text() const { return text; }
    /// Sets the text (cut to `MaxLength`), puts the caret at its end; raises `OnValueChanged`
    /// only when it changed and `notify` is true.
    void SetText(std::string value, bool notify = true);
    int MaxLength() const { return maxLength; }
    void SetMaxLength(int characters);
    /// Characters that may be typed; others are dropped. Empty accepts all but control
    /// characters.
    void SetFilter(std::function<bool(char32_t)> accept) { filter = std::move(accept); }

    /// The text and placeholder views, usually children of this element.
    void SetTextView(UiText* view);
    void SetPlaceholder(UiText* view);

    bool IsFocused() const;
    void Focus();
    size_t Caret() const { return caret; }
    /// The selected byte range, [from, to); empty when from == to.
    size_t SelectionFrom() const { return std::min(anchor, caret); }
    size_t SelectionTo() const { return std::max(anchor, caret); }
    void Select(size_t from, size_t to);

    Event<const std::string&>& OnValueChanged() { return valueChanged; }
    Event<const std::string&>& OnEndEdit() { return endEdit; }
    Event<const std::string&>& OnSubmit() { return submitted; }

    bool CapturesKeyboard() const override { return IsFocused(); }
    bool OnKey(UiKey key, bool shift) override;
    void OnText(std::string_view typed) override;

    uint32_t HandledPointerEvents() const override
    {
        return Selectable::HandledPointerEvents() | POINTER_DRAG;
    }
    void OnPointerDown(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    /// The system clipboard (kept in the process when there is no window).
    static std::string ClipboardText();
    static void SetClipboardText(const std::string& utf8);

protected:
    void OnCreate() override;
    void OnLateFrame() override;
    void OnDisable() override;

private:
    friend class TextFieldCaret;

    void Insert(std::string_view typed);
    void EraseSelection();
    void Changed();
    void MoveCaret(size_t to, bool extend);
    size_t IndexAtScreen(glm::vec2 screen) const;
    void KeepCaretShown();

    std::string text;
    std::function<bool(char32_t)> filter;
    Event<const std::string&> valueChanged;
    Event<const std::string&> endEdit;
    Event<const std::string&> submitted;
    Ref<UiText> view;
    Ref<UiText> placeholder;
    Ref<SceneObject> selectionWatch;
    size_t caret = 0;
    size_t anchor = 0;
    int maxLength = 0;
    float scroll = 0.0f;
    double lastEdit = 0.0;
    bool wasFocused = false;
};

} // namespace palomir
