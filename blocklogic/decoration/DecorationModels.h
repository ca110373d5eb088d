// The models the game's decorations show.
#pragma once

#include "platform/Scene.h"

namespace palomir {

/// Templates of the decoration models, built from boxes in chunk-local units (one a cell).
class DecorationModels {
public:
    /// A sheet of white outlined text for a sign's board, readable from its front.
    static SceneObject::Template SignLabel();
    /// Sand, water plants and three fish, with a `FishTankBehaviour` that swims them.
    static SceneObject::Template FishTank();
    /// A gift box's lid with its ribbon and bow, with a `GiftboxIngameObject` that opens it.
    static SceneObject::Template GiftLid();
    /// A screen's lit picture, with a `VisualOff` that hides it from behind.
    static SceneObject::Template Screen();
};

} // namespace palomir
