// Crumbs that burst from a broken block.
#pragma once

#include <glm/vec3.hpp>

#include "platform/Scene.h"

namespace palomir {

/// A burst of crumbs in a broken block's colour, falling out of its cell. A few bursts may play
/// at once; the oldest is reused. One a scene, beside the highlight.
class BlockBreakEffect : public Component {
public:
    static constexpr int BURSTS = 4;
    static constexpr int CRUMBS = 28;

    static BlockBreakEffect* Instance();
    /// Plays a burst at the cell for the block that was there.
    void Play(glm::ivec3 cell, int blockId);
    /// Crumbs alive now, over all bursts.
    int AliveCount() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::vector<Ref<SceneObject>> bursts;
    int next = 0;
};

} // namespace palomir
