// The simulated runner of a hint course.
#pragma once

#include "actors/bots/BotCharacter.h"
#include "actors/bots/HintInstructions.h"
#include "platform/Routine.h"

#include <vector>

namespace palomir {

/// Runs a course laid out with hint arrows: takes the hint nearest to it, finds a walkable path
/// to the hint's destination, follows it with jumps, climbs a ladder where no path exists,
/// moves on as it comes close, dawdles now and then, and leaves after 40 to 64 s of game time,
/// or once it has fallen farther than about 24.5 cells behind the player.
class IntelligentBot : public BotCharacter {
public:
    static constexpr float SPEED = 7.5f;
    static constexpr float JUMP_FORCE = 2.0f;
    static constexpr float GRAVITY = -9.8f;
    static constexpr int MIN_BUDGET = 100;
    static constexpr int MAX_BUDGET = 23999;
    /// Farther than this (squared) from the player at a path search, the bot leaves.
    static constexpr float LEFT_BEHIND_SQR = 600.0f;
    static constexpr float HEIGHT_DIFF_SCALE = 0.3f;

    /// One hint: its cell's centre, the destination cell's corner and the arrow.
    struct Instruction {
        glm::vec3 origin{0.0f};
        glm::vec3 movingDes{0.0f};
        glm::vec3 direction{0.0f};
        float sqrDistance = 0.0f;
        /// An origin of zero means no instruction yet.
        bool IsSet() const { return origin != glm::vec3(0.0f); }
        static Instruction From(const HintInstructions::Entry& entry);
    };

    /// The hint cell nearest a position, by squared distance; the first wins ties.
    struct FindNearestInstruction {
        const std::vector<HintInstructions::Entry>* instructionMap = nullptr;
        glm::ivec3 currentPos{0};
        const HintInstructions::Entry* nearestInstruction = nullptr;
        void Execute();
    };
    /// The same, with height differences weighing a little more.
    struct FindNextInstruction {
        const std::vector<HintInstructions::Entry>* instructionMap = nullptr;
        glm::ivec3 currentPos{0};
        float heightDiffScale = HEIGHT_DIFF_SCALE;
        const HintInstructions::Entry* nearestInstruction = nullptr;
        void Execute();
    };

    bool isChilling = false;
    bool isClimbingLastFrame = false;
    glm::vec3 movingVector{0.0f};
    float changeInstructionThreshold = 0.8f;
    float dotProductToJump = 0.5f;
    float fallThreshold = -0.02f;
    Instruction currentInstruction;
    /// The path being followed, start first.
    std::vector<glm::vec3> pathNodes;
    float reachThreshold = 0.1f;
    /// The path point walked to; zero for none.
    glm::vec3 currentDes{0.0f};
    int currentFollowIndex = 0;
    glm::vec3 movingDirection{0.0f};

    // --- IMobilityPropertiesProvider ------------------------------------------------------------
    glm::vec3 Velocity() override
    {
        return {movingDirection.x * SPEED, 0.0f, movingDirection.z * SPEED};
    }
    float JumpForce() override { return JUMP_FORCE; }
    float Gravity() override { return GRAVITY; }
    bool IsFlyingByAnything() override { return false; }
    bool AllowAutoJump() override { return true; }

    void ChangeNearestInstruction(bool forceChange = false);
    /// Searches a path to the instruction's destination; without one, looks for a ladder.
    void PathFind();
    void Chilling();
    void CheckDistanceToDes();
    void FollowThePath();
    void FindLadderAround();
    /// One movement step; the physics step runs it.
    void MovementStep();

protected:
    void OnStart() override;
    void OnPhysicsStep() override { MovementStep(); }

private:
    void InitFakeData();
    void FaceBlock(glm::ivec3 cell);
    /// The ladder cell being climbed.
    glm::ivec3 ClimbedCell(glm::vec3 position) const;
    Routine StopChilling(float seconds);
};

} // namespace palomir
