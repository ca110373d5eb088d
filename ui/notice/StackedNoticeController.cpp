/*
 * Shows short messages as toasts and takes them away again. PushMessage builds a toast from the
 * template and calls its Init, which sizes it, starts its timer and adds it to the controller's
 * `messages`. The timer and the limit on live toasts both end in NoticeMessage::Hide, which leaves
 * that list first and destroys the object after the closing animation. The list therefore holds
 * toasts that are still showing, while hiding ones remain in the scene a little longer.
 */
#include "ui/notice/StackedNoticeController.h"

#include "foundation/commons/Commons.h"
#include "platform/Tween.h"
#include "platform/Ui.h"
#include "ui/notice/NoticeMessage.h"

#include <algorithm>

namespace palomir {

namespace {

// Shorter than the shrink, so the text is gone before the gap has closed.
constexpr float TEXT_FADE_SECONDS = 0.25f;
constexpr float SHRINK_SECONDS = 0.3f;

} // namespace

void StackedNoticeController::Push(const std::string& message, float seconds, bool markup)
{
    // With no controller the message is dropped, not queued.
    if (StackedNoticeController* controller = Instance().Get()) {
        controller->PushMessage(message, seconds, markup);
    }
}

void StackedNoticeController::PushMessage(const std::string& message, float seconds, bool markup)
{
    if (!container || !toastTemplate) {
        return;
    }
    const Ref<SceneObject> object = SceneObject::Instantiate(toastTemplate, container, "Notice");
    auto* toast = object->GetComponent<NoticeMessage>();
    if (!toast) {
        return;
    }
    toast->Init(message, seconds, Ref<StackedNoticeController>(this), markup);
    // Init has already added the new toast, so the size includes it. With the default of 5, the
    // fifth push hides the first toast and leaves four listed.
    if (static_cast<int>(messages.size()) >= maxMessages) {
        if (NoticeMessage* oldest = messages.front().Get()) {
            oldest->Hide();
        } else {
            // A toast destroyed without Hide leaves an empty reference here; it cannot remove
            // itself, so it is erased directly.
            messages.erase(messages.begin());
        }
    }
}

void StackedNoticeController::Remove(const NoticeMessage& toast)
{
    // Also sweeps out references whose toast is already gone.
    std::erase_if(messages, [&](const Ref<NoticeMessage>& m) { return !m || m.Get() == &toast; });
}

// Spaces are trimmed only next to a break: "One <br> two" becomes "One", a newline, "two". Two
// breaks in a row give an empty line, and text without a break comes back unchanged.
std::string NoticeMessage::Lines(const std::string& text)
{
    // The game's own messages break their lines with "<br>"; nothing else of markup counts.
    static constexpr std::string_view BREAK = "<br>";
    std::string lines;
    size_t from = 0;
    for (size_t at = text.find(BREAK); at != std::string::npos; at = text.find(BREAK, from)) {
        std::string_view line(text.data() + from, at - from);
        while (!line.empty() && line.back() == ' ') {
            line.remove_suffix(1);
        }
        lines.append(line);
        lines += '\n';
        from = at + BREAK.size();
        while (from < text.size() && text[from] == ' ') {
            ++from;
        }
    }
    lines.append(text, from, std::string::npos);
    return lines;
}

// Call it once per toast: the extra height is added to the present height, and the toast is
// appended to the list without a check for duplicates.
void NoticeMessage::Init(const std::string& text, float seconds, Ref<StackedNoticeController> list,
                         bool markup)
{
    given = text;
    const std::string shown = Lines(text);
    if (UiText* label = message.Get()) {
        label->SetRichText(markup);
        label->SetText(shown);
        // Each line past the first makes the toast and its pill taller.
        const auto extra =
            static_cast<float>(std::count(shown.begin(), shown.end(), '\n')) * EXTRA_LINE_HEIGHT;
        // Two line breaks add 2 × 24 = 48 to both the layout height and the pill, which keeps the
        // space between toasts the same.
        if (extra > 0.0f) {
            if (LayoutSize* size = height.Get()) {
                size->SetPreferred(Axis::Vertical, size->PreferredSize(Axis::Vertical) + extra);
            }
            if (SceneObject* pill = label->Owner().Parent()) {
                if (auto* rect = pill->GetComponent<UiRect>()) {
                    rect->SetSizeDelta(rect->SizeDelta() + glm::vec2(0.0f, extra));
                }
            }
        }
    }
    selfList = list;
    Commons::SetTimeout(
        *this,
        [self = Ref<NoticeMessage>(this)] {
            if (NoticeMessage* toast = self.Get()) {
                toast->Hide();
            }
        },
        seconds);
    if (StackedNoticeController* controller = list.Get()) {
        controller->messages.push_back(Ref<NoticeMessage>(this));
    }
}

void NoticeMessage::Hide()
{
    if (hiding) {
        return;
    }
    // Set before anything else, so the timer and an eviction cannot both start the closing
    // animation.
    hiding = true;
    if (StackedNoticeController* controller = selfList.Get()) {
        controller->Remove(*this);
    }
    StopAllRoutines();
    if (FadeGroup* group = fade.Get()) {
        Tween::Fade(*group, 0.0f, TEXT_FADE_SECONDS);
    }
    const Ref<NoticeMessage> self(this);
    LayoutSize* size = height.Get();
    // With no layout height to shrink there is nothing to wait for, so the toast goes at once.
    if (!size) {
        Owner().Destroy();
        return;
    }
    const Ref<LayoutSize> sizeRef(size);
    // Starts from the present preferred height, so a toast made taller by Init shrinks from its
    // full size. The object may be destroyed by something else meanwhile, hence the check of
    // `self` at the end.
    Tween::Float(
        sizeRef, [sizeRef] { return sizeRef->PreferredSize(Axis::Vertical); }, 0.0f, SHRINK_SECONDS,
        [sizeRef](float h) { sizeRef->SetPreferred(Axis::Vertical, h); })
        .OnComplete([self] {
            if (NoticeMessage* toast = self.Get()) {
                toast->Owner().Destroy();
            }
        });
}

std::string NoticeMessage::Text() const
{
    return given;
}

} // namespace palomir
