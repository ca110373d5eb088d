#include "foundation/settings/SettingNames.h"

#include <algorithm>
#include <iterator>

namespace palomir {

namespace {

constexpr std::string_view NAMES[] = {
    // The server and the start-up's connectivity check.
    "server_url",
    "api_base_url",
    "maintain_state_url",
    "connectivity_probe_primary",
    "connectivity_probe_secondary",
    // The device login.
    "device_login_key",
    "device_id_suffix",
    // Ads and their revenue records.
    "ads_fill_interstitial",
    "ads_fill_app_open",
    "ads_fill_banner",
    "ads_fill_native",
    "ad_sdk_key",
    "ad_unit_banner",
    "ad_unit_inter",
    "ad_unit_reward",
    "ad_unit_app_open",
    "ad_network_banner_unit",
    "ad_network_native_unit",
    "ad_mediation_source",
    "ad_network_source",
    "ad_network_name",
    "ad_revenue_event_token",
    // Documents the game opens in the browser.
    "privacy_policy_url",
    "store_page_url",
};

} // namespace

std::span<const std::string_view> SettingNames::All()
{
    return NAMES;
}

bool SettingNames::IsKnown(std::string_view name)
{
    return std::ranges::find(NAMES, name) != std::end(NAMES);
}

} // namespace palomir
