// The short-lived effects of blasts and puffs.
#pragma once

#include "platform/Scene.h"

namespace palomir {

/// Templates of effect objects: particles and a sound, built onto an object placed where the
/// effect happens. The caller decides how long the object lives.
class EffectTemplates {
public:
    /// Fire and smoke thrown outwards, with a flash.
    static SceneObject::Template Explosion();
    /// A soft white puff with a pop.
    static SceneObject::Template Poof();
};

} // namespace palomir
