// A count-down label, one a second.
#pragma once

#include "platform/Scene.h"

namespace palomir {

class UiText;

/// When enabled it shows `TimeSet` and counts down by one each second of game time; one
/// second after it shows 0 its object hides. A fraction of a second left from before carries
/// over. Enabling it again starts from `TimeSet`.
class Counter : public Component {
public:
    int TimeSet = 0;
    /// Shows the count; may be empty.
    Ref<UiText> CounterText;

    int CurrentTimeCounter() const { return currentTimeCounter; }

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void Show();
    void Punch();

    float timer = 0.0f;
    int currentTimeCounter = 0;
};

} // namespace palomir
