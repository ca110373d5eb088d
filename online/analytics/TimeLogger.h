// How long a screen stayed open, as an analytics event.
#pragma once

#include "platform/Scene.h"

#include <string>

namespace palomir {

/// Sends the event `key` with the whole real seconds (halves to even) its object stayed
/// enabled, as "time", each time the object is disabled. Regaining focus restarts the span.
class TimeLogger : public Component {
public:
    std::string key;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFocus(bool focused) override;

private:
    double startTime = 0.0;
};

} // namespace palomir
