// The pulsing light behind goods in a shop.
#pragma once

#include "platform/Scene.h"

namespace palomir {

/// Endlessly fades its image to half and back over 2 s, turns once about z every 8 s, and
/// swells to 1.5 times its size and back over 1 s. Its tweens end with it.
class LightShopEffect : public Component {
public:
    float originScale = 1.0f;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Fade(float to, float back);
    void Turn();
    void Swell(float to, float back);
};

} // namespace palomir
