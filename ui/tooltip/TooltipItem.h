// One tooltip button: an action of a provider near the player.
#pragma once

#include "platform/Scene.h"

#include <string>

namespace palomir {

class ITooltipProvider;
class UiText;

/// A tooltip slot bound to one action of one provider. A tap runs the action and scans again.
class TooltipItem : public Component {
public:
    void SetProvider(ITooltipProvider& provider, int actionIndex);
    void OnClick();

    Ref<Component> provider;
    std::string content;
    std::string icon;
    int actionIndex = 0;
    Ref<UiText> label;
    Ref<UiText> iconText;
};

} // namespace palomir
