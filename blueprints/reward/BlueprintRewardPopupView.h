// The layout of the blueprint reward popup.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class BlueprintRewardPopup;
class SceneObject;

/// Builds the reward popup, hidden, under a canvas: the blueprint's name, its three rewards,
/// and either the claim buttons or a close button.
class BlueprintRewardPopupView {
public:
    static Ref<BlueprintRewardPopup> Build(Ref<SceneObject> canvas);
};

} // namespace palomir
