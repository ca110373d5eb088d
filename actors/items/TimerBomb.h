// A placed bomb: it ticks, flashes faster and faster, and blows a ball of blocks away.
#pragma once

#include "platform/Scene.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace palomir {

class AudioClip;
class Material;
class MeshRenderer;

/// Explodes `delayTime` seconds of game time after it starts, or at once when a neighbour's
/// blast reaches it. The blast removes every cell within `explosionRadius` above the two lowest
/// layers where the world lets the player destroy, pushes what can be pushed, and 0.1 s of real
/// time later sets off the other bombs within the radius. A bomb is listed in `TimerBombs` from
/// its start until it explodes or is destroyed. Main thread only.
class TimerBomb : public Component {
public:
    /// Seconds of real time between a blast and the bombs it reaches.
    static constexpr float CHAIN_SECONDS = 0.1f;
    static constexpr float EFFECT_SECONDS = 0.8f;
    /// The lowest layer a blast removes.
    static constexpr int LOWEST_BLAST_LAYER = 2;

    /// The bombs placed and not yet exploded.
    static const std::vector<Ref<TimerBomb>>& TimerBombs();

    float delayTime = 3.0f;
    int explosionRadius = 5;
    float explosionForce = 50.0f;
    /// Built at the blast, destroyed `EFFECT_SECONDS` later.
    SceneObject::Template explosionEffect;
    std::shared_ptr<Material> whiteMaterial;
    Ref<MeshRenderer> meshRenderer;
    float blinkDelayMultiplier = 0.1f;
    float blinkTime = 0.1f;
    /// Both play through the game's sound hub, at the sound effects' volume.
    std::shared_ptr<AudioClip> explosionSound;
    std::shared_ptr<AudioClip> tickSound;

    /// Explodes now: the cells, the sound, the push, the chain, the effect. Once only.
    void Explode();
    bool HasExploded() const { return exploded; }

    /// The cells a blast of radius `radius` at `cell` removes, x outermost, then y, then z:
    /// inside the ball, at or above `LOWEST_BLAST_LAYER` and below `chunkHeight`.
    static std::vector<glm::ivec3> NearbyBlocks(glm::ivec3 cell, int radius, int chunkHeight);

protected:
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

private:
    void Blink(float timeLeft);
    void Push(glm::vec3 centre) const;
    static void Chain(glm::vec3 centre, float radius);

    std::shared_ptr<Material> originalMaterial;
    double placeTime = 0.0;
    float counter = 0.0f;
    bool exploded = false;
};

} // namespace palomir
