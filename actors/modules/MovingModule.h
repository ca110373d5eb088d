// The destination walker of creatures built from modules.
#pragma once

#include "actors/modules/ModuleBase.h"
#include "platform/Ref.h"

#include <glm/vec3.hpp>

namespace palomir {

class CharacterController;

namespace ModuleSystem {

/// Walks the creature straight towards `destination` each physics step at `speed`, falling
/// under gravity unless it flies, and hops up a block it runs into while in the air.
class MovingModule : public ModuleBase, public IUpdatePerform {
public:
    static constexpr const char* TYPE_NAME = "MovingModule";
    static constexpr float GRAVITY = 9.8f;
    /// The upward speed of a hop, in units a second: the square root of this (a hop of 1.5).
    static constexpr float HOP_SQUARED = 29.4f;

    float speed = 1.0f;
    float runSpeed = 2.0f;
    bool canFly = false;
    /// Kept for templates; the walker falls at `GRAVITY`.
    float gravity = GRAVITY;
    Ref<CharacterController> characterController;
    glm::vec3 destination{0.0f};
    /// This step's displacement.
    glm::vec3 velocity{0.0f};

    float VerticalSpeed() const { return verticalSpeed; }

    std::vector<ModuleType> RequiredModules() const override;
    std::string ModuleName() const override { return "MovingModule"; }
    void Perform() override;

protected:
    void OnInit() override;

private:
    /// A block where the walker is heading while in the air: it hops.
    bool StepUpCheck(glm::vec3 position) const;

    /// Units a second, downward negative.
    float verticalSpeed = 0.0f;
};

} // namespace ModuleSystem
} // namespace palomir
