// The models the game's decorations show.
#pragma once

#include "platform/Scene.h"

#include <functional>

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
    /// A glowing arrow one cell long along +z from the object, for the course hints; `onModel`
    /// runs on the object that holds the model, for the behaviour that shows it.
    /// A pole with a waving pennant, its foot at the object, for the current checkpoint.
    static SceneObject::Template Flag();
    static SceneObject::Template HintArrow(std::function<void(SceneObject&)> onModel);
};

} // namespace palomir
