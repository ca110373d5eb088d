// The gift box's lid and bow, which open when the box is claimed.
#pragma once

#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

#include <glm/vec3.hpp>

#include <memory>

namespace palomir {

class AnimationClip;
class ClipPlayer;
class ClipState;

/// Once it knows its box's world cell it shows closed while the box is unclaimed in this world
/// and open otherwise, and opens 0.4 s after its own box is claimed. Main thread only.
class GiftboxIngameObject : public Component {
public:
    static constexpr float OPEN_DELAY = 0.4f;
    static constexpr float CLOSED_TIME = 0.01f;
    static constexpr float OPEN_TIME = 0.99f;

    /// The world cell of its box; the origin until set.
    glm::ivec3 position{0};
    Ref<ClipPlayer> animation;
    std::shared_ptr<AnimationClip> openClip;

    void SetGlobalPosition(glm::ivec3 pos) { position = pos; }
    void SetInitState();
    void OnReceive(glm::ivec3 pos);
    /// The opening clip's time over its length; 0 without one.
    float OpenedShare() const;
    float Speed() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ClipState* State() const;
    Subscription receiving;
    /// Played once, then paused and resumed.
    mutable Ref<ClipState> opening;
};

} // namespace palomir
