// The stack of toasts every subsystem pushes short messages to.
#pragma once

#include "foundation/lifetime/Singleton.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace palomir {

class NoticeMessage;

/// Toasts stacked oldest first, each shown for its own time in game time, so they stretch
/// while the game is slowed and wait while it is paused. When a push brings the list to
/// `maxMessages`, the oldest is hidden at once. No deduplication. Main thread only.
class StackedNoticeController : public Singleton<StackedNoticeController> {
public:
    /// Builds the stack on a canvas of its own at the top of the screen.
    static Ref<StackedNoticeController> Create();

    /// `markup`: the message is the game's own and its colour tags are drawn; a message that
    /// may quote what a player typed shows its markup as it is.
    static void Push(const std::string& message, float seconds, bool markup = false);
    void PushMessage(const std::string& message, float seconds, bool markup = false);
    /// The live toasts, oldest first; hiding ones have left it.
    const std::vector<Ref<NoticeMessage>>& Messages() const { return messages; }

    int maxMessages = 5;
    Ref<SceneObject> container;
    /// Builds one toast under the container.
    SceneObject::Template toastTemplate;

private:
    friend class NoticeMessage;
    void Remove(const NoticeMessage& toast);
    std::vector<Ref<NoticeMessage>> messages;
};

} // namespace palomir
