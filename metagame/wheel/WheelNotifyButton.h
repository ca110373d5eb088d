// The wheel button's red dot.
#pragma once

#include "ui/notify/NotifyButton.h"

namespace palomir {

/// Notifies while the player holds enough tickets for a spin.
class WheelNotifyButton : public NotifyButton {
public:
    bool IsNotifying() const override;

protected:
    void OnCreate() override;
};

} // namespace palomir
