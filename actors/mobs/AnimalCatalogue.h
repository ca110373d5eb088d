// The game's animals: their looks, moves, calls and eggs.
#pragma once

#include "actors/effects/SynthSounds.h"
#include "platform/Scene.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace palomir {

struct BoxModelData;

/// The animals the eggs hatch, each a chunky box model with its own outline, clips made in code
/// and a synthesised call. Mob ids are stored in worlds: append, never renumber.
class AnimalCatalogue {
public:
    struct Animal {
        int mobId = 0;
        std::string name;
        bool flies = false;
        float speed = 1.0f;
        float runThreshold = 0.6f;
        float radius = 0.3f;
        glm::vec4 eggShell{1.0f};
        glm::vec4 eggSpots{1.0f};
        SynthSounds::Call call = SynthSounds::Call::Cluck;
        /// Four legs, or two legs and wings.
        bool quadruped = true;
    };

    static constexpr size_t LEAST_KINDS = 6;
    /// Below this squared speed an animal plays its idle clip; its run clip must start above.
    static constexpr float IDLE_SQR_SPEED = 0.1f;

    static const std::vector<Animal>& Animals();
    /// What breaks the promises of a creature catalogue; none for the shipped animals.
    static std::vector<std::string> Problems(const std::vector<Animal>& animals);
    /// Fills the mob catalogue with every animal, and its removal puff.
    static void Install();
    /// The object of an animal: movement, behaviour and voice on it, the model its first child.
    static SceneObject::Template Template(const Animal& animal);
    static BoxModelData Model(const Animal& animal);
};

} // namespace palomir
