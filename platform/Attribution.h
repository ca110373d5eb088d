// The attribution service: ad revenue and revenue events.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace palomir {

/// A paid ad impression as the attribution service records it.
struct AttributionAdRevenue {
    std::string source;
    double revenue = 0.0;
    std::string currency;
    std::string network;
    std::string adUnit;
    std::string placement;
};

/// An event identified by its token, with revenue and callback parameters.
struct AttributionEvent {
    std::string token;
    double revenue = 0.0;
    std::string currency;
    std::vector<std::pair<std::string, std::string>> callbackParameters;
};

/// Records are kept on this device, the newest few only, and sent nowhere. Main thread only.
class Attribution {
public:
    static void TrackAdRevenue(const AttributionAdRevenue& record);
    static void TrackEvent(const AttributionEvent& event);
    static const std::vector<AttributionAdRevenue>& RecentAdRevenue();
    static const std::vector<AttributionEvent>& RecentEvents();
    static void Clear();
};

} // namespace palomir
