// A soft round shadow on the ground under a character.
#pragma once

#include "platform/Scene.h"

#include <functional>
#include <memory>
#include <optional>

namespace palomir {

class Material;

/// A dark disc lying on the ground under its object, fading and shrinking as the object rises
/// and gone past `fadeHeight`. It follows the object after the late frame callbacks.
class BlobShadow : public Component {
public:
    float radius = 0.55f;
    /// Darkness right under an object standing on the ground, 0..1.
    float opacity = 0.6f;
    float fadeHeight = 6.0f;

    /// Finds the ground: the height of the first surface below `from`, within `maxDrop`, or
    /// nothing. Set once by the game; without one a shadow lies at its object's feet.
    using GroundProbe = std::function<std::optional<float>(glm::vec3 from, float maxDrop)>;
    static void SetGroundProbe(GroundProbe probe);

    /// The disc's object, for tests and for changing its layer; empty while hidden.
    Ref<SceneObject> Disc() const { return disc; }

protected:
    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Follow();

    Ref<SceneObject> disc;
    std::shared_ptr<Material> material;
};

} // namespace palomir
