// A notice shown once, when an amount first reaches a milestone, until the player dismisses it.
#pragma once

#include "foundation/hub/Currency.h"
#include "platform/Scene.h"

#include <string>

namespace palomir {

/// Shows `notice` once the player holds `triggerMilestone` or more of `currency`. `Hide`
/// dismisses it for good on this device, under the preference "AnoyingNotice_" + `key`.
/// Listens only while enabled.
class AnoyingNotice : public Component {
public:
    void Hide();
    void CheckCondition();

    std::string key;
    Currency currency = Currency::Coin;
    int triggerMilestone = 0;
    Ref<SceneObject> notice;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string PrefKey() const;
    void StopListening();

    Subscription subscription;
};

} // namespace palomir
