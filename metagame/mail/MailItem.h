// One row of the mailbox.
#pragma once

#include "platform/Scene.h"

#include <string>

namespace palomir {

class MailController;
struct MailData;
class UiImage;
class UiText;

/// A mail's title, date and state icon (a gift waiting, read, or unread); the selected row
/// stands out. A tap reads the mail. Main thread only.
class MailItem : public Component {
public:
    void Init(const MailData& mail, MailController& controller);
    /// The icon from the mail's state now.
    void RefreshIcon(const MailData& mail);
    void SetSelected(bool selected);
    void OnClick();

    std::string mailId;
    Ref<UiText> mailIcon;
    Ref<UiImage> mailBG;
    Ref<UiText> mailTitle;
    Ref<UiText> mailDate;
    Ref<MailController> mailController;
};

} // namespace palomir
