// Rewarded ads that a test answers itself.
#pragma once

#include "platform/Ads.h"

#include <functional>

namespace palomir {

/// While it lives, rewarded ads always fill, and each one shown ends at once: watched to the end
/// when `completes` holds at that moment, cut short when it does not.
class ScriptedRewardedAds {
public:
    explicit ScriptedRewardedAds(const bool& completes)
    {
        AdMediation::SetFill(AdFormat::Rewarded, true);
        AdMediation::SetPresenter(
            [&completes](AdFormat, const std::function<void(bool)>& done) { done(completes); });
    }
    ~ScriptedRewardedAds() { AdMediation::SetPresenter({}); }
    ScriptedRewardedAds(const ScriptedRewardedAds&) = delete;
    ScriptedRewardedAds& operator=(const ScriptedRewardedAds&) = delete;
};

} // namespace palomir
