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
    /// Sets the text, starts the toast's timer and joins the controller's list.
    void Init(const std::string& text, float seconds, Ref<StackedNoticeController> list);
    /// Leaves the list, cancels the timer, fades the text and closes the gap, then destroys
    /// the toast. Only the first call does anything.
    void Hide();
    bool IsHiding() const { return hiding; }
    std::string Text() const;

    Ref<UiText> message;
    Ref<FadeGroup> fade;
    Ref<LayoutSize> height;

private:
    Ref<StackedNoticeController> selfList;
    bool hiding = false;
};

} // namespace palomir
