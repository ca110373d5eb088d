// The ears of the world: usually on the camera.
#pragma once

#include "platform/Scene.h"

namespace palomir {

/// Positional sounds are heard from the most recently enabled active listener, at its
/// object's position and facing. With none, from the origin looking along +z.
class AudioListener : public Component {
public:
    ~AudioListener() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace palomir
