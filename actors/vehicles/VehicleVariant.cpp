/*
 * Makes a vehicle usable by the player: it offers the drive and destroy actions through a tooltip
 * component on the same object, finds a place to get out, and animates wheels and lean from the
 * moving module. Once ready, each physics step updates the visuals first and then checks how far
 * the vehicle has come since its last recorded position. That check both reports the move and
 * brings back a vehicle that fell below the world.
 */
#include "actors/vehicles/VehicleVariant.h"

#include "actors/player/Player.h"
#include "actors/vehicles/PhysicsBaseMovingModule.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/tooltip/ITooltipProvider.h"
#include "ui/tooltip/TooltipController.h"

namespace palomir {

namespace {

// Compared with a squared distance, so a move counts from 1 unit on.
constexpr float MOVE_RECORD_SQUARED = 1.0f;
// Action numbers are positions in CONTENTS and interactIcon; all three must keep the same order.
constexpr int DRIVE_ACTION = 0;
constexpr int DESTROY_ACTION = 1;

/// What the tooltip list sees of a vehicle.
class VehicleTooltip : public Component, public ITooltipProvider {
public:
    Ref<VehicleVariant> vehicle;

    std::vector<std::string> Contents() const override
    {
        return {VehicleVariant::CONTENTS.begin(), VehicleVariant::CONTENTS.end()};
    }
    std::vector<std::string> TooltipIcons() const override
    {
        // An empty reference gives harmless answers here and below: no icons, no action, not
        // available, position zero.
        return vehicle ? vehicle->interactIcon : std::vector<std::string>();
    }
    void Action(int actionIndex) override
    {
        if (VehicleVariant* v = vehicle.Get()) {
            v->Action(actionIndex);
        }
    }
    bool CanProvideNow() const override { return vehicle && vehicle->CanProvideNow(); }
    glm::vec3 Position() const override
    {
        return vehicle ? vehicle->TrackingPosition() : glm::vec3(0.0f);
    }

protected:
    void OnEnable() override { TooltipController::RegisterProvider(*this); }
    void OnDisable() override { TooltipController::UnregisterProvider(*this); }
};

} // namespace

const std::array<std::string, 2> VehicleVariant::CONTENTS{"Drive", "<#9F1600>Destroy</color>"};

void VehicleVariant::OnReady()
{
    lastPos = GetTransform().Position();
    // The check keeps a repeated call from adding a second tooltip.
    if (!Owner().GetComponent<VehicleTooltip>()) {
        Owner().AddComponent<VehicleTooltip>().vehicle = Ref<VehicleVariant>(*this);
    }
}

void VehicleVariant::OnDisable()
{
    // The tooltip is a component of its own and would stay listed if only this one were disabled.
    if (auto* tooltip = Owner().GetComponent<VehicleTooltip>()) {
        TooltipController::UnregisterProvider(*tooltip);
    }
}

void VehicleVariant::Action(int actionIndex)
{
    if (actionIndex == DRIVE_ACTION) {
        Drive();
    } else if (actionIndex == DESTROY_ACTION) {
        Destroy();
    }
}

bool VehicleVariant::CanProvideNow() const
{
    const Player* player = Player::Instance();
    // Hidden while the player drives any vehicle, not just this one.
    return player && !player->DrivingVehicle();
}

glm::vec3 VehicleVariant::TrackingPosition() const
{
    return trackingPoint ? trackingPoint->GetTransform().Position() : GetTransform().Position();
}

void VehicleVariant::Drive()
{
    Player* player = Player::Instance();
    if (!player) {
        return;
    }
    player->Drive(*this);
    // The lift comes after the player has taken the vehicle, and is skipped when there is no
    // player.
    GetTransform().SetPosition(GetTransform().Position() + glm::vec3(0.0f, DRIVE_LIFT, 0.0f));
}

void VehicleVariant::Destroy()
{
    ConfirmPopup* popup = ConfirmPopup::Instance().Get();
    if (!popup) {
        return;
    }
    // The answer comes later, when the vehicle may be gone, so the callback holds a reference and
    // looks it up again.
    const Ref<VehicleVariant> self(*this);
    popup->Show("Warning", "Do you want to destroy this vehicle?", "No", "Yes",
                [self](bool confirmed) {
                    if (VehicleVariant* v = self.Get(); v && confirmed) {
                        v->Despawn();
                    }
                });
}

glm::vec3 VehicleVariant::GetAvailableExitPoint() const
{
    const glm::vec3 o = TrackingPosition();
    // The points are tried in order and the first usable one wins. A line that hits nothing has no
    // ground to stand on and is skipped.
    for (const glm::vec3& local : exitPoints) {
        const glm::vec3 end = GetTransform().TransformPoint(local);
        const auto hit = Physics::Linecast(o, end);
        if (!hit) {
            continue;
        }
        const Collider* collider = hit->collider.Get();
        // A hit on an object whose origin is too near the tracking point is passed over. If no
        // point qualifies, the vehicle's own position is returned.
        if (collider && !IsBlockThisBlock(collider->Owner().GetTransform().Position())) {
            return hit->point;
        }
    }
    return GetTransform().Position();
}

bool VehicleVariant::IsBlockThisBlock(glm::vec3 position) const
{
    const glm::vec3 d = TrackingPosition() - position;
    return glm::dot(d, d) < BLOCK_CLEARANCE_SQUARED;
}

void VehicleVariant::Visual()
{
    const PhysicsBaseMovingModule* module = movingModule.Get();
    if (!module || !module->Controller()) {
        return;
    }
    const float a = module->CurrentAngle();
    for (const Ref<SceneObject>& axle : frontWheelsAsix) {
        if (SceneObject* o = axle.Get()) {
            // Set outright from the current angle, while the wheels below add their spin to the
            // rotation they already have.
            o->GetTransform().SetLocalRotation(
                EulerToQuat({0.0f, frontWheelRotateWeight * a, 0.0f}));
        }
    }
    const float spin = module->CurrentSpeed() * wheelRotateWeight * Clock::DeltaTime();
    for (const Ref<SceneObject>& wheel : wheels) {
        if (SceneObject* o = wheel.Get()) {
            Transform& t = o->GetTransform();
            t.SetLocalRotation(t.LocalRotation() * EulerToQuat({spin, 0.0f, 0.0f}));
        }
    }
    if (leanWeight != 0.0f && leanVisual) {
        // Uses the size of the speed, so reversing leans to the same side as driving forward with
        // the same steering.
        leanVisual->GetTransform().SetLocalRotation(
            EulerToQuat({0.0f, 0.0f, -std::abs(module->CurrentSpeed()) * a * leanWeight}));
    }
}

void VehicleVariant::OnPhysicsStep()
{
    if (!IsReady()) {
        return;
    }
    Visual();
    const glm::vec3 p = GetTransform().Position();
    const glm::vec3 d = p - lastPos;
    // lastPos stays put on small moves, so they add up: two steps of 0.6 in a line make 1.2 and
    // are recorded on the second.
    if (glm::dot(d, d) < MOVE_RECORD_SQUARED) {
        return;
    }
    lastPos = p;
    MarkAsMoved();
    // Reached only on a recorded move. lastPos keeps the fallen place, so the lift back counts
    // toward the next record.
    if (p.y <= 0.0f) {
        GetTransform().SetPosition({p.x, FALLEN_BACK_HEIGHT, p.z});
    }
}

} // namespace palomir
