// The objects of the simulated visitors.
#pragma once

#include "platform/Scene.h"

#include <memory>

namespace palomir {

class CostumePartDefine;

/// Each template builds a whole bot into its object: capsule, its own block colliders (without
/// them it falls through the world), movement module, the bot component, a dressed figure on a
/// blob shadow, the animator and a name tag over the head.
class BotTemplates {
public:
    /// The capsule the figure stands in, as the player's.
    static constexpr float HEIGHT = 1.8f;
    static constexpr float RADIUS = 0.3f;
    /// The name tag floats this high above the feet.
    static constexpr float TAG_HEIGHT = 2.35f;

    using Costumes = std::shared_ptr<const CostumePartDefine>;

    /// Outfits come from `costumes`, or from the game's catalogue when none is given.
    static SceneObject::Template Visiting(const Costumes& costumes = {});
    static SceneObject::Template Wandering(const Costumes& costumes = {});
    static SceneObject::Template InstructionFollowing(const Costumes& costumes = {});
    /// The builder bot: it makes real edits, so only the developers spawn it.
    static SceneObject::Template Builder(const Costumes& costumes = {});

    /// The spawner of the world scene with the three visitor templates, and the developers'
    /// entries that spawn bots.
    static Ref<SceneObject> BuildSpawner();
    /// The developers' menu spawns the builder bot, or one visitor of each kind, in front of
    /// the player.
    static void InstallDeveloperEntries();
};

} // namespace palomir
