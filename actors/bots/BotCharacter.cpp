/*
 * Gives bots their common body handling: mounting, drawing an outfit, picking random points and
 * finding a free place to stand. InitCharacter is the setup step for derived kinds: it records the
 * outfit and hands the bot to its movement module. SetMount keeps the figure's parent and the
 * current mount in step, and CurrentMount reports the result. The static helpers keep no state of
 * their own, though the random ones advance the global generator.
 */
#include "actors/bots/BotCharacter.h"

#include "actors/animation/CharacterAnimator.h"
#include "actors/mounts/MountModel.h"
#include "actors/movement/NeoMovingModule.h"
#include "actors/player/Player.h"
#include "foundation/math/CommonMath.h"
#include "foundation/root/GlobalData.h"
#include "metagame/costume/CostumeController.h"
#include "metagame/costume/CostumePartDefine.h"
#include "platform/Random.h"
#include "storage/world/WorldRule.h"
#include "storage/world/WorldState.h"
#include "voxel/data/VoxelData.h"
#include "voxel/world/World.h"

#include <cmath>

namespace palomir {

namespace {

/// Below this length a vector has no direction.
constexpr float TINY = 1e-5f;

} // namespace

IVelocityProvider* BotCharacter::velocityProvider() const
{
    return movingModule.Get();
}

MountModel* BotCharacter::CurrentMount() const
{
    return currentMount.Get();
}

// The old mount goes first, so a new template swaps mounts and null only dismounts. Without a
// figure or a seat the new mount is still created, but the figure keeps its present parent.
void BotCharacter::SetMount(const SceneObject::Template* mount)
{
    SceneObject* body = figure.Get();
    if (MountModel* old = CurrentMount()) {
        if (body) {
            // The figure may sit under the old mount's seat, so it returns to the model, or to the
            // bot itself when there is no model, before that mount is destroyed.
            body->SetParent(model ? model : Ref<SceneObject>(Owner()), false);
            body->GetTransform().SetLocalPosition(glm::vec3(0.0f));
            body->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        old->Owner().Destroy();
        currentMount = {};
    }
    if (!mount) {
        return;
    }
    Ref<SceneObject> copy = SceneObject::Instantiate(*mount, Ref<SceneObject>(Owner()), "Mount");
    copy->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    copy->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    currentMount = Ref<MountModel>(copy->GetComponent<MountModel>());
    MountModel* ridden = CurrentMount();
    if (body && ridden && ridden->seat) {
        body->SetParent(ridden->seat, false);
        body->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        body->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

bool BotCharacter::IsFlyRestricted()
{
    const WorldRule* rule = WorldState::CurrentRule();
    // With no current rule, flying counts as unrestricted.
    return rule && (static_cast<int32_t>(rule->Flags()) &
                    static_cast<int32_t>(WorldRuleFlags::FlyPermission)) != 0;
}

// Draws from the enclosing cube until a point lies inside the sphere, which keeps the points
// evenly spread. For example, (0.9, 0.9, 0) has the squared length 1.62 and is drawn again; about
// 52% of draws pass.
glm::vec3 BotCharacter::InsideUnitSphere()
{
    Random& random = Random::Global();
    while (true) {
        const glm::vec3 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                          random.Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) {
            return p;
        }
    }
}

glm::vec2 BotCharacter::InsideUnitCircle()
{
    Random& random = Random::Global();
    while (true) {
        const glm::vec2 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) {
            return p;
        }
    }
}

// Raises the cell one block at a time and keeps x and z. With y = 10.4 and blocks in cells 10 and
// 11, cells 10 and 11 are both rejected and the result is y = 12. The climb stops at the top layer
// even if that is still blocked.
glm::vec3 BotCharacter::FreeStandingPlace(glm::vec3 place)
{
    glm::ivec3 cell = CommonMath::FloorToInt(place);
    const int top = VoxelData::ChunkHeight() - 1;
    auto blocked = [](glm::ivec3 c) {
        return World::CheckForVoxel(c) || World::CheckForVoxel(c + glm::ivec3(0, 1, 0));
    };
    if (cell.y < 0 || !blocked(cell)) {
        return place;
    }
    while (cell.y < top && blocked(cell)) {
        ++cell.y;
    }
    return {place.x, static_cast<float>(cell.y), place.z};
}

// The length test avoids dividing by zero, so a zero vector stays exactly zero and callers can
// compare against it.
glm::vec2 BotCharacter::Normalized(glm::vec2 v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > TINY ? v / length : glm::vec2(0.0f);
}

glm::vec3 BotCharacter::Normalized(glm::vec3 v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > TINY ? v / length : glm::vec3(0.0f);
}

void BotCharacter::InitCharacter(int minBudget, int maxBudget)
{
    // The integer range leaves out its upper end, hence the + 1: budgets 3 to 5 need Range(3, 6).
    const int budget = Random::Global().Range(minBudget, maxBudget + 1);
    fakeCostumeSet.clear();
    ::palomir::CostumeSetIds outfit;
    if (CostumeController* rig = model ? model->GetComponent<CostumeController>() : nullptr) {
        outfit = rig->WearRandomOutfit(budget);
    } else if (const GlobalData* root = GlobalData::Instance().Get();
               root && root->costumePartDefine) {
        // A bot without a figure still answers what it would wear.
        outfit = root->costumePartDefine->GetCostumeSet(budget);
    }
    for (const auto& [slot, id] : outfit) {
        fakeCostumeSet.emplace_back(static_cast<int>(slot), id);
    }
    if (NeoMovingModule* module = Module()) {
        module->mobilityPropertiesProvider = this;
        module->interactor = this;
    }
}

glm::vec3 BotCharacter::Position() const
{
    return GetTransform().Position();
}

glm::vec3 BotCharacter::PlayerPosition() const
{
    const Player* player = Player::Instance();
    // Without a player, a distance measured from the bot to this position is zero.
    return player ? player->GetTransform().Position() : Position();
}

NeoMovingModule* BotCharacter::Module() const
{
    return movingModule.Get();
}

} // namespace palomir
