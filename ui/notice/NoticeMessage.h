// One toast of the notice stack.
#pragma once

#include "platform/Ref.h"
#include "platform/Scene.h"

#include <string>

namespace palomir {

class FadeGroup;
class LayoutSize;
class StackedNoticeController;
class UiText;

/// A toast: shown from `Init` until its time runs out in game time or the stack evicts it,
/// then shrunk away and destroyed.
class NoticeMessage : public Component {
public:
    /// Sets the text (drawing its tags when `markup`), starts the toast's timer and joins the
    /// controller's list.
    void Init(const std::string& text, float seconds, Ref<StackedNoticeController> list,
              bool markup = false);
    /// Leaves the list, cancels the timer, fades the text and closes the gap, then destroys
    /// the toast. Only the first call does anything.
    void Hide();
    bool IsHiding() const { return hiding; }
    /// The message as the caller gave it.
    std::string Text() const;
    /// The text as shown: each "<br>" of a message, with the spaces around it, becomes a line
    /// break. Any other markup is shown as it is, unless the toast draws markup.
    static std::string Lines(const std::string& text);
    /// How much taller each further line makes a toast.
    static constexpr float EXTRA_LINE_HEIGHT = 24.0f;

    Ref<UiText> message;
    Ref<FadeGroup> fade;
    Ref<LayoutSize> height;

private:
    Ref<StackedNoticeController> selfList;
    std::string given;
    bool hiding = false;
};

} // namespace palomir
