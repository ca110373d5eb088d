// A count-down to the end of a repeating period, such as the daily reset.
#pragma once

#include "platform/Scene.h"

namespace palomir {

class UiText;

/// Shows, as hours, minutes and seconds, how long is left of the current period of
/// `hoursPerPeriod` hours counted from midnight UTC plus `originOffset` hours. Updates every
/// second of real time while enabled.
class FakeCountdown : public Component {
public:
    int hoursPerPeriod = 24;
    int originOffset = 0;
    Ref<UiText> timeToEndPeriod;

    /// The text shown at a calendar time, in Unix seconds.
    std::string TextAt(int64_t unixSeconds) const;

protected:
    void OnEnable() override;

private:
    void Show();
};

} // namespace palomir
