// The one cloud set near the player when the world opens.
#pragma once

#include "foundation/lifetime/Singleton.h"

#include <memory>

namespace palomir {

class Material;

/// Placed once, 1 s after it starts, at a random spot near the player 70-74 high, turned by a
/// random quarter; it does not move afterwards. The first one lives on across scene loads.
class Cloud : public Singleton<Cloud> {
public:
    static constexpr float PLACE_DELAY_SECONDS = 1.0f;

    float speed = 0.0f;
    bool canBeDestroyed = false;
    std::shared_ptr<Material> material;

protected:
    void OnStart() override;
};

} // namespace palomir
