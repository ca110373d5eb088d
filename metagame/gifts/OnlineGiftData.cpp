/*
 * Computes the minute at which a gift falls due.
 */
#include "metagame/gifts/OnlineGiftData.h"

#include "online/config/RemoteConfigLoader.h"

namespace palomir {
namespace {

constexpr int EARLIER_MINUTES_PER_PLACE = 2;

} // namespace

int OnlineGiftData::OnlineMinutes() const
{
    if (RemoteConfigLoader::Is3rdWorldCountry()) {
        // With `index` 3, a 20-minute gift is due at 14.
        return onlineMinutes - EARLIER_MINUTES_PER_PLACE * index;
    }
    return onlineMinutes;
}

} // namespace palomir
