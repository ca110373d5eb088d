// A pad that sends the player back to the world's spawn point.
#pragma once

#include "voxel/palette/BlockFunction.h"

namespace palomir {

class BehaviourSettings;

/// The local player arriving on it, a tap, or any signal (a wired button) sends the player to
/// the spawn point; other characters stepping on it change nothing. In a world open to
/// everyone for building it only says that it does not work there.
class BackToSpawnPoint : public BlockFunction {
public:
    static constexpr const char* REFUSED =
        "This block does not work in this modify permission setting";
    static constexpr float NOTICE_SECONDS = 3.0f;

    BackToSpawnPoint() = default;
    explicit BackToSpawnPoint(BehaviourSettings&) {}

    bool Interact(Chunk* chunk, glm::ivec3 blockPos, SignalType signal,
                  IInteractor* interactor) override;
    bool Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor) override;
    bool OnStepOn(glm::ivec3 blockPos, NeoMovingModule& movingModule) override;

    static void TeleportToSpawnPoint();
};

} // namespace palomir
