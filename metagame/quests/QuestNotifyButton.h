// The quest button's red dot.
#pragma once

#include "ui/notify/NotifyButton.h"

namespace palomir {

/// Notifies while a daily quest waits to be claimed.
class QuestNotifyButton : public NotifyButton {
public:
    bool IsNotifying() const override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Subscription subscription;
};

} // namespace palomir
