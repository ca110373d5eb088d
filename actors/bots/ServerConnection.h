// Decides whether simulated visitors come to the open world, and spawns them.
#pragma once

#include "actors/bots/HintInstructions.h"
#include "platform/Scene.h"

#include <vector>

namespace palomir {

/// One in the world scene. In the event world it keeps up to `maxBotCount` instruction
/// runners alive near the player; in a shared world whose rules allow bots it spawns batches of
/// wandering and visiting bots, more the more the world has been visited. It talks to no
/// server. The bots it makes look after themselves.
class ServerConnection : public Component {
public:
    /// Fewer visits than this bring no bots.
    static constexpr int MIN_VISITS = 100;
    static constexpr float RESPAWN_SECONDS = 100.0f;
    /// Each bot of a pass comes after a whole number of seconds below this.
    static constexpr int SPAWN_DELAY_LIMIT = 40;
    static constexpr float EVENT_START_SECONDS = 5.0f;
    static constexpr float EVENT_PASS_SECONDS = 3.0f;
    /// Runners start on hints closer than this (squared) to the player.
    static constexpr float INSTRUCTION_SQR_RADIUS = 100.0f;

    /// The hint cells within a squared distance of the player, in the instructions' order.
    struct InstructFind {
        const std::vector<HintInstructions::Entry>* instructionMap = nullptr;
        glm::ivec3 playerPos{0};
        float minSqrDistance = 0.0f;
        std::vector<glm::ivec3> keys;
        void Execute();
    };

    // --- set by the builder ---------------------------------------------------------------------
    /// The visiting, wandering and instruction-following bots.
    SceneObject::Template npc;
    SceneObject::Template dumbNPC;
    SceneObject::Template intelligentNPC;
    int maxBotCount = 10;

    /// The runners spawned here; destroyed ones are dropped at each pass.
    std::vector<Ref<SceneObject>> bots;

    /// Bots a shared-world pass adds for a visit count (0 below 100 visits).
    static int BotCountFor(int visitedCount);
    /// The open world is the one the setting "event_world_id" names.
    static bool IsEventWorld();
    /// Bots may visit the open world: it is shared, its rules allow bots (always for the
    /// owner), and it is not open to everyone's edits.
    static bool AllowsVisitors();

    void WorldEventHandle();
    /// One shared-world pass: each of its bots comes after its own delay of real time.
    void Respawn();
    /// One event-world pass: fills half the missing runners, rounded up.
    /// Where a runner starts on a hint: the hint cell's corner, or the cell above it when the
    /// hint is a solid block.
    static glm::vec3 RunnerStart(glm::ivec3 hintCell);
    void IntelligentBotSpawn();

protected:
    void OnStart() override;

private:
    void SpawnVisitor();
};

} // namespace palomir
