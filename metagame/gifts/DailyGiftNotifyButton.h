// The seven-day gift button's red dot.
#pragma once

#include "ui/notify/NotifyButton.h"

namespace palomir {

/// Notifies while a day of the seven-day gift waits to be claimed.
class DailyGiftNotifyButton : public NotifyButton {
public:
    static constexpr float CHECK_SECONDS = 1.0f;

    bool IsNotifying() const override;

protected:
    void OnEnable() override;
};

} // namespace palomir
