/*
 * Runs a bomb from its fuse to its blast and passes the blast on to other bombs. Starting lists
 * the bomb in a shared list and sets a timeout, while physics steps drive the blinking. Explode
 * can be reached from that timeout or from another bomb's chain, so a flag lets it act once. It
 * leaves the list, clears blocks, pushes objects, and starts the chain on the world before
 * destroying its owner.
 */
#include "actors/items/TimerBomb.h"

#include "actors/effects/TimedLife.h"
#include "blocklogic/sound/SFXHub.h"
#include "foundation/commons/Commons.h"
#include "foundation/math/CommonMath.h"
#include "platform/Audio.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "storage/world/WorldRule.h"
#include "storage/world/WorldState.h"
#include "voxel/collision/IVelocityAffectable.h"
#include "voxel/data/VoxelData.h"
#include "voxel/world/World.h"

#include <algorithm>
#include <cmath>

namespace palomir {

namespace {

// Below this distance there is no usable direction, and dividing by it could give huge or
// undefined values.
constexpr float PUSH_EPSILON = 0.00001f;

std::vector<Ref<TimerBomb>>& Bombs()
{
    static std::vector<Ref<TimerBomb>> bombs;
    return bombs;
}

void Forget(const TimerBomb& bomb)
{
    // Empty references are swept out along with the bomb. Explode and OnDestroy both call this,
    // and the second call simply finds nothing to remove.
    std::erase_if(Bombs(), [&](const Ref<TimerBomb>& b) { return !b || b.Get() == &bomb; });
}

bool MayDestroy()
{
    const WorldRule* rule = WorldState::CurrentRule();
    return !rule || rule->GetPermission(WorldRuleFlags::DestructPermission, true);
}

/// The chain waits on the world's object, so it outlives the bomb that started it.
Routine ChainLater(glm::vec3 centre, float radius)
{
    co_await WaitRealSeconds(TimerBomb::CHAIN_SECONDS);
    // From the last to the first; each blast may change the list, so walk a copy.
    const std::vector<Ref<TimerBomb>> bombs = Bombs();
    for (auto it = bombs.rbegin(); it != bombs.rend(); ++it) {
        TimerBomb* other = it->Get();
        // A bomb in the copy may have been destroyed or set off since the copy was taken, so each
        // one is checked again just before use.
        if (!other || other->HasExploded()) {
            continue;
        }
        const glm::vec3 d = other->GetTransform().Position() - centre;
        // Squared lengths are compared to spare a square root; a bomb exactly on the radius is
        // still set off.
        if (glm::dot(d, d) <= radius * radius) {
            other->Explode();
        }
    }
}

} // namespace

const std::vector<Ref<TimerBomb>>& TimerBomb::TimerBombs()
{
    return Bombs();
}

std::vector<glm::ivec3> TimerBomb::NearbyBlocks(glm::ivec3 cell, int radius, int chunkHeight)
{
    std::vector<glm::ivec3> cells;
    for (int dx = -radius; dx <= radius; ++dx) {
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dz = -radius; dz <= radius; ++dz) {
                const glm::ivec3 c = cell + glm::ivec3(dx, dy, dz);
                if (c.y < LOWEST_BLAST_LAYER || c.y >= chunkHeight) {
                    continue;
                }
                const auto d2 = static_cast<float>(dx * dx + dy * dy + dz * dz);
                // Distance is measured between cells, and the edge counts. Radius 1 gives the cell
                // and its six face neighbours, since a diagonal is about 1.41 away; at y 2 the
                // neighbour below is dropped, leaving six.
                if (std::sqrt(d2) <= static_cast<float>(radius)) {
                    cells.push_back(c);
                }
            }
        }
    }
    return cells;
}

void TimerBomb::OnStart()
{
    placeTime = Clock::GameTime();
    if (MeshRenderer* renderer = meshRenderer.Get(); renderer && !renderer->materials.empty()) {
        originalMaterial = renderer->materials.front();
    }
    Bombs().push_back(Ref<TimerBomb>(*this));
    // The timeout sets off the blast; the time left worked out in OnPhysicsStep only paces the
    // blinking.
    Commons::SetTimeout(*this, delayTime, [this] { Explode(); });
}

void TimerBomb::OnDestroy()
{
    // A bomb that goes with its world (or any other way) leaves the list too.
    Forget(*this);
}

void TimerBomb::OnPhysicsStep()
{
    // This counts the time since the last change of material, and Blink sets it back to zero at
    // each change.
    counter += Clock::DeltaTime();
    const float timeLeft = delayTime - static_cast<float>(Clock::GameTime() - placeTime);
    if (timeLeft <= 0.0f || exploded) {
        return;
    }
    Blink(timeLeft);
}

void TimerBomb::Blink(float timeLeft)
{
    MeshRenderer* renderer = meshRenderer.Get();
    if (!renderer || renderer->materials.empty()) {
        return;
    }
    std::shared_ptr<Material>& shown = renderer->materials.front();
    if (shown == whiteMaterial) {
        // Both phases shrink with the time left. With the default values and 3 s to go, the normal
        // look lasts 0.3 s and the white one 0.1 s; with 1 s to go they last 0.1 s and about 0.03
        // s. The tick sounds as white ends.
        if (counter > blinkTime * timeLeft / delayTime) {
            shown = originalMaterial;
            if (tickSound) {
                SFXHub::PlaySFXWithPitch(tickSound, GetTransform().Position(), 1.0f);
            }
            counter = 0.0f;
        }
    } else if (counter > timeLeft * blinkDelayMultiplier) {
        counter = 0.0f;
        // The material is read again before each flash, so one swapped in meanwhile is what comes
        // back afterwards.
        originalMaterial = shown;
        if (whiteMaterial) {
            shown = whiteMaterial;
        }
    }
}

void TimerBomb::Explode()
{
    if (exploded) {
        return;
    }
    // Set before any side effect, so a further call during the blast returns at the check above.
    exploded = true;
    Forget(*this);
    // Copied now: the bomb is gone by the time the chain runs.
    const glm::vec3 centre = GetTransform().Position();
    const glm::quat rotation = GetTransform().Rotation();
    // Flooring finds the cell that holds the centre below zero too: -0.2 gives -1, where
    // truncation would give 0.
    const glm::ivec3 cell = CommonMath::FloorToInt(centre);
    const auto radius = static_cast<float>(explosionRadius);
    World* world = World::Instance();
    // The permission guards only the blocks; the push, chain, sound and effect happen even where
    // destruction is refused.
    if (world && MayDestroy()) {
        const auto cells = NearbyBlocks(cell, explosionRadius, VoxelData::ChunkHeight());
        world->FillBlockNonRecord(cells, 0, 0, true);
    }
    Push(centre);
    if (world) {
        world->StartRoutine(ChainLater(centre, radius));
    }
    if (explosionSound) {
        SFXHub::PlaySFXWithPitch(explosionSound, centre, 1.0f);
    }
    // The effect gets an object of its own because the bomb's owner is destroyed just below.
    SceneObject::Create("Explosion", {}, [&](SceneObject& o) {
        o.GetTransform().SetPositionAndRotation(centre, rotation);
        if (explosionEffect) {
            explosionEffect(o);
        }
        o.AddComponent<TimedLife>().seconds = EFFECT_SECONDS;
    });
    Owner().Destroy();
}

void TimerBomb::Push(glm::vec3 centre) const
{
    const auto radius = static_cast<float>(explosionRadius);
    std::vector<const SceneObject*> pushed;
    for (const Ref<Collider>& hit : Physics::OverlapSphere(centre, radius)) {
        const Collider* collider = hit.Get();
        if (!collider) {
            continue;
        }
        const SceneObject& target = collider->Owner();
        // An object with several colliders appears once per collider in the overlap, so it is
        // remembered and pushed only once.
        if (std::find(pushed.begin(), pushed.end(), &target) != pushed.end()) {
            continue;
        }
        pushed.push_back(&target);
        std::vector<IVelocityAffectable*> affectables;
        target.GetComponents(affectables);
        if (affectables.empty()) {
            continue;
        }
        const glm::vec3 offset = target.GetTransform().Position() - centre;
        const float d = std::sqrt(glm::dot(offset, offset));
        const glm::vec3 away = d <= PUSH_EPSILON ? glm::vec3(0.0f) : offset / d;
        // The push weakens with distance: with force 50 and radius 5, an object 2.5 away gets 25.
        // One at the very centre gets none, as it has no direction.
        const glm::vec3 push = away * explosionForce * (1.0f - d / radius);
        for (IVelocityAffectable* affectable : affectables) {
            affectable->AddVelocity(push);
        }
    }
}

} // namespace palomir
