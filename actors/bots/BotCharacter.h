// What every simulated visitor of the open world shares.
#pragma once

#include "actors/movement/IMobilityPropertiesProvider.h"
#include "platform/Scene.h"
#include "voxel/palette/SignalType.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <utility>
#include <vector>

namespace palomir {

class CharacterAnimator;
class IVelocityProvider;
class MountModel;
class NeoMovingModule;

/// A bot: a character that looks and moves like another player but is driven by the device.
/// It is its movement module's mobility provider and interactor, wears a random outfit drawn
/// at start, and may ride a mount. Kinds derive from it and start their behaviour in
/// `OnStart`.
class BotCharacter : public Component, public IMobilityPropertiesProvider, public IInteractor {
public:
    /// One piece of an outfit: the slot's value and the part's text id.
    using OutfitPiece = std::pair<int, std::string>;

    // --- set by the template ----------------------------------------------------------------
    Ref<NeoMovingModule> movingModule;
    Ref<CharacterAnimator> animator;
    /// The dressed figure the clips move (the animator's body); the model carries the rig.
    Ref<SceneObject> figure;
    Ref<SceneObject> model;

    /// The outfit drawn at start.
    const std::vector<OutfitPiece>& CostumeSetIds() const { return fakeCostumeSet; }
    /// The movement module, as the animator reads it.
    IVelocityProvider* velocityProvider() const;
    /// The mount ridden now, or none.
    MountModel* CurrentMount() const;
    /// Rides a copy of `mount` with the body on its seat; none dismounts.
    void SetMount(const SceneObject::Template* mount);

    // --- IInteractor: a character sends from no cell ---------------------------------------------
    glm::ivec3 CastBlock() const override { return glm::ivec3(0); }

    /// The world's rules forbid flying: the bit is read directly, so owners' bots keep it too.
    static bool IsFlyRestricted();
    /// A random point inside the unit sphere, and its horizontal unit direction (zero when the
    /// point lies on the vertical axis).
    static glm::vec3 InsideUnitSphere();
    static glm::vec2 InsideUnitCircle();
    /// `place`, raised out of any blocks to where the body stands free (its feet and head cells
    /// open), so that a bot never appears inside the ground.
    static glm::vec3 FreeStandingPlace(glm::vec3 place);
    static glm::vec2 Normalized(glm::vec2 v);
    static glm::vec3 Normalized(glm::vec3 v);

protected:
    /// Draws a whole-number budget in [minBudget, maxBudget] and dresses the model in a random
    /// outfit of that value; registers with the movement module.
    void InitCharacter(int minBudget, int maxBudget);
    glm::vec3 Position() const;
    /// The local player's position; the bot's own when there is no player.
    glm::vec3 PlayerPosition() const;
    NeoMovingModule* Module() const;

    std::vector<OutfitPiece> fakeCostumeSet;

private:
    Ref<MountModel> currentMount;
};

} // namespace palomir
