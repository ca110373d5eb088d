// The mail button's red dot.
#pragma once

#include "ui/notify/NotifyButton.h"

namespace palomir {

/// Notifies while a listed mail is unread or holds an unclaimed gift.
class MailNotifyDot : public NotifyButton {
public:
    bool IsNotifying() const override;

protected:
    void OnCreate() override;
};

} // namespace palomir
