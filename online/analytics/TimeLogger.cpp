/*
 * Takes the real time on enable, takes it again when focus returns, and sends the difference on
 * disable; time before the latest return of focus is therefore not counted.
 */
#include "online/analytics/TimeLogger.h"

#include "online/services/ServiceManager.h"
#include "platform/Time.h"

#include <cmath>

namespace palomir {

void TimeLogger::OnEnable()
{
    startTime = Clock::RealTime();
}

void TimeLogger::OnFocus(bool focused)
{
    if (focused) {
        startTime = Clock::RealTime();
    }
}

void TimeLogger::OnDisable()
{
    const double seconds = Clock::RealTime() - startTime;
    const auto rounded = static_cast<int64_t>(std::nearbyint(seconds));
    ServiceManager::TryLog(key, "time", rounded);
}

} // namespace palomir
