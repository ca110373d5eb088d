/*
 * Fills one mailbox row from a mail, picks its icon and colours, and passes taps on to the
 * controller. The row keeps the mail's id and no pointer to it, so the controller can replace its
 * list without leaving the row dangling. Each widget is tested before use, so a row lacking some
 * of them still works.
 */
#include "metagame/mail/MailItem.h"

#include "metagame/mail/MailController.h"
#include "metagame/mail/MailData.h"
#include "platform/Ui.h"
#include "ui/theme/Emoji.h"
#include "ui/theme/Theme.h"

namespace palomir {

void MailItem::Init(const MailData& mail, MailController& controller)
{
    mailId = mail.mail_id;
    mailController = Ref<MailController>(controller);
    Owner().SetName(mail.title);
    if (UiText* title = mailTitle.Get()) {
        title->SetText(mail.title);
    }
    if (UiText* date = mailDate.Get()) {
        date->SetText(mail.DateText());
    }
    RefreshIcon(mail);
    SetSelected(false);
}

void MailItem::RefreshIcon(const MailData& mail)
{
    UiText* icon = mailIcon.Get();
    if (!icon) {
        return;
    }
    // The gift test comes first because a read mail may still hold one: state 7 (active, read,
    // gift) shows the gift, and 15, once claimed, shows the open mailbox.
    if (mail.HasUnclaimedGift()) {
        icon->SetText(Emoji::GIFT);
    } else if (mail.IsRead()) {
        icon->SetText(Emoji::OPEN_MAILBOX);
    } else {
        icon->SetText(Emoji::ENVELOPE);
    }
}

void MailItem::SetSelected(bool selected)
{
    if (UiImage* background = mailBG.Get()) {
        background->SetColour(selected ? Theme::Lighter(Theme::Role(ButtonRole::Secondary), 0.45f)
                                       : Theme::Cream());
    }
    const glm::vec4 ink = selected ? Theme::Ink() : Theme::InkSoft();
    if (UiText* date = mailDate.Get()) {
        date->SetColour(ink);
    }
}

void MailItem::OnClick()
{
    if (MailController* controller = mailController.Get()) {
        controller->OnMailItemClicked(*this);
    }
}

} // namespace palomir
