// The achievement button's red dot.
#pragma once

#include "ui/notify/NotifyButton.h"

namespace palomir {

/// Notifies while some achievement has a milestone to claim.
class AchievementNotifyButton : public NotifyButton {
public:
    bool IsNotifying() const override;

protected:
    void OnCreate() override;
};

} // namespace palomir
