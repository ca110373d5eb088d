// The colours of the air that follow the sky: fog, the sky camera's clear colour, sun, stars.
#pragma once

#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace palomir {

class Camera;
class Material;

/// Each frame, after the sky has turned: gives the world's fog and the sky camera the colour of
/// the horizon at this time of day, points the dome's glow at the sun, shows the stars at night,
/// tints the clouds by the day and keeps the sky camera's view equal to the player's.
class SkyAtmosphere : public Component {
public:
    Image skyStrip;
    /// The biome's fog colour at noon; other hours scale it as the horizon changes.
    glm::vec3 noonFog{1.0f};
    Ref<Camera> skyCamera;
    Ref<SceneObject> sunPivot;
    std::shared_ptr<Material> domeMaterial;
    std::shared_ptr<Material> starMaterial;
    std::shared_ptr<Material> sunMaterial;
    std::shared_ptr<Material> moonMaterial;
    std::vector<std::shared_ptr<Material>> cloudMaterials;
    std::shared_ptr<Material> voxelCloudMaterial;

protected:
    void OnLateFrame() override;
};

} // namespace palomir
