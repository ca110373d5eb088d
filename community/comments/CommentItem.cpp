/*
 * Fills one comment row from its data, and passes the row's report and profile actions on to the
 * controller and the profile panel.
 */
#include "community/comments/CommentItem.h"

#include "community/comments/CommentController.h"
#include "community/comments/CommentData.h"
#include "community/profile/RandomPlayerInfo.h"
#include "metagame/costume/CostumeAvatarBuilder.h"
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
        // Worked out once, when the row is filled, so the text does not advance while the row
        // stays.
        t->SetText(CommentController::TimeText(Clock::UnixSeconds(), comment.DecodedTime));
    }
    CompactCostumeSet look;
    look.reserve(comment.DecodedCostumeData.size());
    for (const auto& [slot, id] : comment.DecodedCostumeData) {
        // Undoes the narrowing to int16_t done when sending: 40000 travels as -25536 and comes
        // back as 40000.
        look.emplace_back(static_cast<uint16_t>(slot), static_cast<uint16_t>(id));
    }
    // The picture may arrive after RebuildRows has destroyed the row, so the callback holds the
    // image and not `this`.
    const Ref<UiImage> image = avatar;
    CostumeAvatarBuilder::BuildIconButWaitForBatch(
        std::move(look), [image](CostumeAvatarBuilder::Picture picture) {
            if (UiImage* shown = image.Get(); shown && picture) {
                shown->SetSprite(Sprite::Whole(std::move(picture)));
                shown->SetColour(glm::vec4(1.0f));
            }
        });
}

void CommentItem::Report()
{
    if (CommentController* owner = controller.Get()) {
        owner->Report(*this);
    }
}

void CommentItem::Inspect()
{
    // With no profile panel present, the press does nothing.
    if (RandomPlayerInfo* profile = RandomPlayerInfo::Instance().Get()) {
        profile->SetupDataFor(userId);
    }
}

} // namespace palomir
