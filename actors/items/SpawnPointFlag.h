// The flag that marks the world's spawn point.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"

namespace palomir {

/// Stands at the spawn point once the world's data is ready and follows every change of it.
/// Hidden while the world's thumbnail is taken. One in the world's scene.
class SpawnPointFlag : public Component {
public:
    /// Shows (true) or hides every flag.
    static Event<bool>& SetFlagState();

    /// Moves the flag to the rule's spawn cell, or the world record's spawn point when the rule
    /// holds none.
    void MoveToSpawnPoint();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Subscription spawnChanged;
    Subscription flagState;
};

} // namespace palomir
