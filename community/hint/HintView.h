// The HUD's hint button and the arrow that points to the next milestone.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class HintButton;
class SceneObject;

/// Lays the hint button out from the theme's pieces and wires it to its behaviour.
class HintView {
public:
    /// The round hint button with its countdown and price, at the HUD's left edge.
    static Ref<HintButton> Build(Ref<SceneObject> hud);
    /// The arrow over the player's head toward the nearest milestone still to reach.
    static void BuildMilestoneArrow(Ref<SceneObject> player);
};

} // namespace palomir
