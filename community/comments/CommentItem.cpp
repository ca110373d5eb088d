#include "community/comments/CommentItem.h"

#include "community/comments/CommentController.h"
#include "community/comments/CommentData.h"
#include "community/profile/RandomPlayerInfo.h"
#include "platform/Time.h"
#include "platform/Ui.h"

namespace palomir {

void CommentItem::InitData(CommentController& owner, const CommentData& comment)
{
    controller = Ref<CommentController>(owner);
    userId = comment.user_id;
    commentId = comment._id;
    if (UiText* t = nameText.Get()) {
        t->SetText(comment.DecodedUsername);
    }
    if (UiText* t = messageText.Get()) {
        t->SetText(comment.DecodedMessage);
    }
    if (UiText* t = timeText.Get()) {
        t->SetText(CommentController::TimeText(Clock::UnixSeconds(), comment.DecodedTime));
    }
    // TODO: draw the author's avatar from their costume once the avatar icon builder lands.
}

void CommentItem::Report()
{
    if (CommentController* owner = controller.Get()) {
        owner->Report(*this);
    }
}

void CommentItem::Inspect()
{
    if (RandomPlayerInfo* profile = RandomPlayerInfo::Instance().Get()) {
        profile->SetupDataFor(userId);
    }
}

} // namespace palomir
