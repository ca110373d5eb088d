// Short-lived copies of a template, one a second, around a point.
#pragma once

#include "platform/Scene.h"

namespace palomir {

/// Each time it is enabled it starts spawning, for as long as its object stays active: a copy
/// of `spawnTemplate` near its position (shifted by the x and y of a random point in the unit
/// sphere), which goes 10 s later, then a wait of 1 s of game time. Enabling it again without
/// deactivating its object adds a second spawning routine.
class PeriodicSpawner : public Component {
public:
    SceneObject::Template spawnTemplate;

protected:
    void OnEnable() override;

private:
    Routine Spawn();
};

} // namespace palomir
