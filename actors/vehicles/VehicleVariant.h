// A free object of the world that the player drives.
#pragma once

#include "voxel/world/ChunkParasite.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace palomir {

class AnimationClip;
class PhysicsBaseMovingModule;

/// A vehicle: saved as one cell word like every free object, it offers "Drive" and, in red,
/// "Destroy" to a player standing near its middle, spins its wheels and turns its front ones
/// while driven, and records each move of a unit or more so that its cell follows it. One that
/// falls out of the world is put back at height 90.
class VehicleVariant : public ChunkParasite {
public:
    static const std::array<std::string, 2> CONTENTS;
    static constexpr float FALLEN_BACK_HEIGHT = 90.0f;
    /// Blocks may not be placed this close (squared) to the driven vehicle's middle.
    static constexpr float BLOCK_CLEARANCE_SQUARED = 9.0f;
    static constexpr float DRIVE_LIFT = 0.5f;

    std::shared_ptr<AnimationClip> drivePose;
    Ref<PhysicsBaseMovingModule> movingModule;
    std::vector<std::string> interactIcon;
    Ref<SceneObject> seat;
    Ref<SceneObject> trackingPoint;
    /// Tried in order when leaving: the line from the middle to each must meet the ground or a
    /// wall, so they lie below and around the body.
    std::vector<glm::vec3> exitPoints;
    std::vector<Ref<SceneObject>> wheels;
    std::vector<Ref<SceneObject>> frontWheelsAsix;
    float wheelRotateWeight = 50.0f;
    float frontWheelRotateWeight = 1.0f;
    Ref<SceneObject> leanVisual;
    float leanWeight = 0.0f;

    void Action(int actionIndex);
    bool CanProvideNow() const;
    glm::vec3 TrackingPosition() const;
    void Drive();
    /// Asks first; destroys the vehicle when the player confirms.
    void Destroy();
    /// Where a leaving driver goes: the ground beside the vehicle, else the vehicle's position.
    glm::vec3 GetAvailableExitPoint() const;
    bool IsBlockThisBlock(glm::vec3 position) const;
    void Visual();

protected:
    void OnReady() override;
    void OnDisable() override;
    void OnPhysicsStep() override;

private:
    glm::vec3 lastPos{0.0f};
};

} // namespace palomir
