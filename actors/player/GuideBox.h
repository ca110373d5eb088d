// A glowing box in the world that a tap sets off.
#pragma once

#include <glm/vec3.hpp>

#include <functional>

#include "platform/Scene.h"

namespace palomir {

/// A softly pulsing, see-through cube around a cell. A tap whose ray reaches it within the
/// player's reach sets it off and goes no further into the world.
class GuideBox : public Component {
public:
    /// The action of a tap; none leaves the box inert.
    std::function<void()> onTrigger;

    /// Builds a guide box object in the world.
    static Ref<GuideBox> Create();
    /// Sets off the nearest active guide box the ray meets within `distance`; false when none.
    static bool TryTap(glm::vec3 origin, glm::vec3 direction, float distance);

    virtual void Trigger();
    /// Centres the box on a point.
    void MoveTo(glm::vec3 centre);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    float phase = 0.0f;
};

} // namespace palomir
