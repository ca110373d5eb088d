/*
 * Creates a fixed set of idle particle emitters up front and reuses them in turn, so breaking a
 * block creates no new objects. Play moves the next emitter to the cell, tints it from the block's
 * icon and fires one burst. Instance() gives null until an effect has been created, and again once
 * the current one is destroyed.
 */
#include "actors/camera/BlockBreakEffect.h"

#include "platform/Render.h"
#include "voxel/palette/BlockIcons.h"
#include "voxel/palette/IInventoryItem.h"
#include "voxel/palette/InventoryItems.h"

namespace palomir {

namespace {

BlockBreakEffect*& Current()
{
    static BlockBreakEffect* instance = nullptr;
    return instance;
}

constexpr glm::vec3 CELL_CENTRE{0.5f, 0.5f, 0.5f};
constexpr glm::vec3 GRAVITY{0.0f, -14.0f, 0.0f};
/// Crumbs darken as they fall, which gives the burst its depth.
constexpr float END_SHADE = 0.6f;

} // namespace

BlockBreakEffect* BlockBreakEffect::Instance()
{
    return Current();
}

void BlockBreakEffect::OnCreate()
{
    Current() = this;
    for (int i = 0; i < BURSTS; ++i) {
        bursts.push_back(SceneObject::Create("Burst", Owner(), [](SceneObject& o) {
            auto& crumbs = o.AddComponent<ParticleSystem>();
            // With no automatic start and a rate of zero, crumbs come only from the Emit call in
            // Play.
            crumbs.playOnStart = false;
            crumbs.looping = false;
            crumbs.rate = 0.0f;
            crumbs.maxParticles = CRUMBS;
            crumbs.lifetime = {0.45f, 0.8f};
            crumbs.speed = {1.5f, 3.5f};
            crumbs.size = {0.07f, 0.14f};
            crumbs.spread = 80.0f;
            crumbs.emitRadius = 0.35f;
            crumbs.gravity = GRAVITY;
            crumbs.endSize = 0.5f;
            crumbs.Seed(0);
        }));
    }
}

void BlockBreakEffect::OnDestroy()
{
    // If a later effect has taken over the pointer, destroying this one must not clear it.
    if (Current() == this) {
        Current() = nullptr;
    }
}

void BlockBreakEffect::Play(glm::ivec3 cell, int blockId)
{
    SceneObject* burst = bursts[static_cast<size_t>(next)].Get();
    // Slots go 0, 1, 2, 3, 0, so a fifth burst takes over the first. Moving on before the null
    // check keeps a destroyed emitter from blocking later bursts.
    next = (next + 1) % BURSTS;
    if (!burst) {
        return;
    }
    auto& crumbs = *burst->GetComponent<ParticleSystem>();
    const IInventoryItem* item = InventoryItems::Find(blockId);
    const glm::vec4 colour = BlockIcons::Colour(item ? item->Icon() : -1);
    crumbs.startColor = colour;
    crumbs.endColor = glm::vec4(glm::vec3(colour) * END_SHADE, 0.0f);
    burst->GetTransform().SetPosition(glm::vec3(cell) + CELL_CENTRE);
    // The particle limit equals the burst size, so crumbs left from the last burst would take room
    // from this one.
    crumbs.Stop(true);
    crumbs.Emit(CRUMBS);
}

int BlockBreakEffect::AliveCount() const
{
    int alive = 0;
    for (const Ref<SceneObject>& burst : bursts) {
        if (const SceneObject* b = burst.Get()) {
            alive += b->GetComponent<ParticleSystem>()->AliveCount();
        }
    }
    return alive;
}

} // namespace palomir
