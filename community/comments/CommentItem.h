// One comment of the comments panel.
#pragma once

#include "platform/Scene.h"

#include <string>

namespace palomir {

class CommentController;
struct CommentData;
class UiImage;
class UiText;

/// Shows who wrote a comment, when and what; a tap opens the author's profile, and its report
/// button asks the panel to report it.
class CommentItem : public Component {
public:
    void InitData(CommentController& controller, const CommentData& comment);
    void Report();
    void Inspect();

    const std::string& CommentId() const { return commentId; }
    int UserId() const { return userId; }

    // Set by the layout.
    Ref<UiText> nameText;
    Ref<UiText> messageText;
    Ref<UiText> timeText;
    Ref<UiImage> avatar;

private:
    std::string commentId;
    int userId = 0;
    Ref<CommentController> controller;
};

} // namespace palomir
