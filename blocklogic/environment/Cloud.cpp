/*
 * Places the singleton cloud once, from a delayed callback that draws a random speed, position and
 * quarter turn. The flag `canBeDestroyed` is raised last, after the cloud stands in its place.
 */
#include "blocklogic/environment/Cloud.h"

#include "foundation/commons/Commons.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "voxel/world/World.h"

#include <glm/gtc/quaternion.hpp>

namespace palomir {

namespace {

constexpr float MIN_SPEED = 0.01f;
constexpr float MAX_SPEED = 0.015f;
constexpr int MIN_WEST = -100;
constexpr int MAX_WEST_EXCLUSIVE = 200;
constexpr int MIN_HEIGHT = 70;
constexpr int MAX_HEIGHT_EXCLUSIVE = 75;
constexpr int TURNS = 4;
constexpr float QUARTER_TURN_DEGREES = 90.0f;

} // namespace

void Cloud::OnStart()
{
    // A copy that is not the singleton's instance gets neither a material nor a placement.
    if (Instance().Get() != this) {
        return;
    }
    if (auto* renderer = Owner().GetComponentInChildren<MeshRenderer>()) {
        if (!renderer->materials.empty()) {
            material = renderer->materials.front();
        }
    }
    Commons::SetTimeout(*this, PLACE_DELAY_SECONDS, [this] {
        Random& random = Random::Global();
        speed = random.Range(MIN_SPEED, MAX_SPEED);
        const World* world = World::Instance();
        // Read when the delay ends, not at the start; without a world or player the cloud's own
        // position serves instead.
        const glm::vec3 player = world && world->player ? world->player->GetTransform().Position()
                                                        : GetTransform().Position();
        // Subtracted from the player's x: -100 to 199 puts the cloud between 100 above and 199
        // below that x.
        const int a = random.Range(MIN_WEST, MAX_WEST_EXCLUSIVE);
        const int b = random.Range(MIN_HEIGHT, MAX_HEIGHT_EXCLUSIVE);
        GetTransform().SetPosition(
            {player.x - static_cast<float>(a), static_cast<float>(b), player.z});
        const int turn = random.Range(0, TURNS);
        GetTransform().SetRotation(glm::angleAxis(
            glm::radians(QUARTER_TURN_DEGREES * static_cast<float>(turn)), glm::vec3(0, 1, 0)));
        canBeDestroyed = true;
    });
}

} // namespace palomir
