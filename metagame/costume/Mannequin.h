// A figure that wears costumes: the game's chunky character with a costume rig.
#pragma once

#include "platform/Scene.h"

#include <memory>

namespace palomir {

class CostumePartDefine;

/// Builds the character figure for screens and characters that are dressed from the costume
/// catalogue: the body with its bones, a face plate on the head, and the rig.
class Mannequin {
public:
    /// A template that builds a bare mannequin, wearing the default face, into its object.
    static SceneObject::Template Template(std::shared_ptr<const CostumePartDefine> catalogue);
    /// The mannequin's body under its root: the bones that clips move and a character turns.
    static Ref<SceneObject> Body(SceneObject& mannequin);
};

} // namespace palomir
