/*
 * Brings fog, sky camera, dome, stars, moon and clouds into line with the hour, once per late
 * frame. It takes the time and ambient colour from `DaytimeSystem`, and the sun's height and
 * horizon colour from `SkyArt`. No state is carried between frames, so a jump of the clock shows
 * at once.
 */
#include "blocklogic/environment/SkyAtmosphere.h"

#include "blocklogic/environment/DaytimeSystem.h"
#include "blocklogic/environment/SkyArt.h"
#include "platform/Render.h"

#include <glm/common.hpp>

#include <algorithm>

namespace palomir {

namespace {

constexpr glm::vec3 HIGH_SUN_GLOW{1.0f, 0.95f, 0.85f};
constexpr glm::vec3 LOW_SUN_GLOW{1.0f, 0.55f, 0.25f};
/// The clouds take most of the day's colour, and keep a little light of their own at night.
constexpr float CLOUD_OWN_LIGHT = 0.18f;
constexpr float CLOUD_ALPHA = 0.92f;

} // namespace

void SkyAtmosphere::OnLateFrame()
{
    const float t = DaytimeSystem::NormalizedDaytime();
    const float elevation = SkyArt::SunElevation(t);
    const glm::vec3 horizon = SkyArt::SampleStrip(skyStrip, t, 0.0f);
    // Noon is the reference at which the fog keeps exactly `noonFog`. If a channel of the horizon
    // falls from 0.8 to 0.4, that channel of the fog halves. The floor of 0.001 prevents division
    // by zero.
    const glm::vec3 noonHorizon = SkyArt::SampleStrip(skyStrip, SkyArt::NOON, 0.0f);
    // The fog ends in the horizon's colour, so the land melts into the sky at every hour.
    const glm::vec3 ratio = horizon / glm::max(noonHorizon, glm::vec3(0.001f));
    Renderer::Settings().fogColor = glm::clamp(noonFog * ratio, 0.0f, 1.0f);

    Camera* main = Camera::Main();
    if (Camera* camera = skyCamera.Get()) {
        camera->clearColor = glm::vec4(horizon, 1.0f);
        if (main && main != camera) {
            // Equal fields of view keep the sky's scale in step with the main camera's zoom.
            camera->fieldOfView = main->fieldOfView;
        }
    }
    if (domeMaterial && sunPivot) {
        domeMaterial->Set("uSunDirection", sunPivot->GetTransform().Forward());
        // 1 with the sun at or below the horizon, 0.5 at elevation 0.25, and 0 from 0.5 upwards.
        const float low = 1.0f - glm::smoothstep(0.0f, 0.5f, elevation);
        const float above = glm::smoothstep(-0.15f, 0.05f, elevation);
        domeMaterial->SetColor("uSunGlow",
                               glm::vec4(glm::mix(HIGH_SUN_GLOW, LOW_SUN_GLOW, low), above));
    }
    // Falling edges again: stars begin to show at -0.02 and are full at -0.25.
    const float night = glm::smoothstep(-0.02f, -0.25f, elevation);
    if (starMaterial) {
        starMaterial->SetColor("uColor", glm::vec4(1.0f, 1.0f, 1.0f, night));
    }
    if (moonMaterial) {
        // The moon never fades out completely; 0.35 of its alpha remains by day.
        moonMaterial->SetColor("uColor", glm::vec4(1.0f, 1.0f, 1.0f, 0.35f + 0.65f * night));
    }
    const glm::vec3 day = glm::vec3(DaytimeSystem::CurrentColor);
    // An ambient red of 0.44 is lifted to about 0.54, then a horizon red of 0.14 scales it by
    // 0.785, to about 0.42.
    const glm::vec3 cloudColour =
        glm::mix(day, glm::vec3(1.0f), CLOUD_OWN_LIGHT) * glm::mix(glm::vec3(1.0f), horizon, 0.25f);
    for (const std::shared_ptr<Material>& cloud : cloudMaterials) {
        cloud->SetColor("uColor", glm::vec4(cloudColour, CLOUD_ALPHA));
    }
}

} // namespace palomir
