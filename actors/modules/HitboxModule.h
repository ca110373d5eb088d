// The capsule of a creature built from modules.
#pragma once

#include "actors/modules/ModuleBase.h"
#include "platform/Ref.h"

namespace palomir {

class CharacterController;

/// Sizes the creature's capsule (adding one when it has none), standing on its feet, and gives
/// it its own block colliders so that it stands on the world.
class HitboxModule : public ModuleBase {
public:
    static constexpr const char* TYPE_NAME = "HitboxModule";

    float height = 0.9f;
    float radius = 0.3f;
    Ref<CharacterController> characterController;

    std::vector<ModuleType> RequiredModules() const override { return {}; }
    std::string ModuleName() const override { return "Hitbox Module"; }

protected:
    void OnInit() override;
};

} // namespace palomir
