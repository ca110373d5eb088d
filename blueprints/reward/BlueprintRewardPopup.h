// The popup that answers a finished blueprint with its rewards.
#pragma once

#include "foundation/hub/Currency.h"
#include "platform/Scene.h"

#include <string>
#include <utility>
#include <vector>

namespace palomir {

class BluePrint;
class Popup;
class UiText;

/// Hears every finished blueprint, counts the completion and, for a catalogue blueprint still
/// under its limit, offers the catalogue's rewards × 1.1, or twice that for watching a
/// rewarded ad. Each completion pays at most once, however often its buttons are pressed.
/// Lives while the world is open. Main thread only.
class BlueprintRewardPopup : public Component {
public:
    static constexpr float REWARD_FACTOR = 1.1f;

    /// Set by the screen's builder.
    Ref<Popup> popup;
    Ref<UiText> blueprintName;
    Ref<UiText> coinReward, expReward, gemReward;
    Ref<UiText> coinX2Reward, expX2Reward, gemX2Reward;
    Ref<SceneObject> receivablePanel;
    Ref<SceneObject> unreceivablePanel;
    /// Says why nothing is paid: the catalogue's limit is reached, or the blueprint is the
    /// player's own.
    Ref<UiText> unreceivableNote;
    /// The line that offers the doubled rewards; shown only when there is something to claim.
    Ref<SceneObject> doubleOffer;

    void OnBlueprintComplete(const BluePrint& blueprint);
    /// Pays once, after an interstitial when one is due.
    void Claim();
    /// Pays twice the rewards once a rewarded ad was watched to the end.
    void ClaimX2();
    void Close();
    /// Pays `multiplier` × each reward and closes; nothing once this completion was paid.
    void Claim(int multiplier);

    /// A listed amount as paid: × 1.1, halves to even.
    static int Scaled(int amount);

    static constexpr const char* LIMIT_REACHED_NOTE = "Already rewarded for this one.";
    static constexpr const char* OWN_BLUEPRINT_NOTE = "Your own blueprints earn no reward.";
    const std::vector<std::pair<Currency, int>>& CurrentRewardList() const
    {
        return currentRewardList;
    }
    bool IsRewardable() const { return rewardable; }

protected:
    void OnCreate() override;

private:
    void ShowRewards();

    std::vector<std::pair<Currency, int>> currentRewardList;
    bool rewardable = false;
    bool fromCatalogue = false;
    bool claimed = true;
};

} // namespace palomir
