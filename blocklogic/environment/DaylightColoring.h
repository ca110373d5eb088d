// Free-standing objects lit like the blocks around them.
#pragma once

#include "platform/Scene.h"

#include <memory>
#include <vector>

namespace palomir {

class Chunk;
class Material;

/// Tints an object's own material copies by the voxel light of its cell and the two above it,
/// in the day's colour: the brighter the light, the closer to white. Objects near the player
/// are tinted often and smoothly, distant ones rarely. Objects on the preview stages' layer are
/// left alone.
class DaylightColoring : public Component {
public:
    static constexpr int PREVIEW_LAYER = 7;
    /// Squared distances from the player below which the tint is renewed every 0.3 s and 1 s;
    /// beyond, every 3 s. Tweens are used only within `SMOOTH_SQR_DISTANCE`.
    static constexpr float NEAR_SQR_DISTANCE = 100.0f;
    static constexpr float MIDDLE_SQR_DISTANCE = 400.0f;
    static constexpr float SMOOTH_SQR_DISTANCE = 60.0f;

    std::vector<std::shared_ptr<Material>> materials;
    bool animate = true;
    float sqrDistanceToPlayer = 0.0f;

    /// Gives every renderer slot its own copy of its material; the opaque ones ("uColor"
    /// alpha exactly 1) become white and are tinted from now on. A second call reuses the
    /// copies of the first.
    void CollectRenderers();
    /// One re-tint.
    void OnTick();
    /// Adds one cell's light to `levels`, unless the cell, the chunk or the light is not there.
    void CheckThenAddLightLevel(int blockIndex, std::vector<int>& levels, Chunk* chunk) const;
    /// The light level an object is tinted for, from the levels collected (3 when none).
    static int TintLevel(const std::vector<int>& levels);
    /// Seconds to the next re-tint at a squared distance from the player.
    static float WaitAt(float sqrDistance);

protected:
    void OnEnable() override;

private:
    void TickLoop();

    std::vector<std::shared_ptr<Material>> copies;
};

} // namespace palomir
