// A box collider that takes the footprint of the boxes below it.
#pragma once

#include "platform/Scene.h"

namespace palomir {

/// When it starts, replaces the box colliders of its children by one on its own object, as
/// wide along x and z as the widest of them and 42 high. Its object must have a box collider.
class AutoSizeBoxCollider : public Component {
public:
    static constexpr float HEIGHT = 42.0f;

protected:
    void OnStart() override;
};

} // namespace palomir
