/*
 * Builds a tinted full-width overlay and drives it from water sensors. Create sets up the canvas,
 * its child and the component that keeps hold of the child's fade group and rect. After that, each
 * physics step folds the sensors into one answer, and only a change in that answer starts new
 * tweens.
 */
#include "actors/camera/CameraWaterOverlayFX.h"

#include "actors/camera/WaterSensor.h"
#include "platform/Tween.h"
#include "platform/Ui.h"

namespace palomir {
namespace {

/// Below the HUD, whose buttons stay clear over the water.
constexpr int OVERLAY_SORT_ORDER = 5;
/// Deep water blue, dark enough to read as being under the surface.
constexpr glm::vec4 WATER_TINT{0.06f, 0.24f, 0.52f, 0.55f};

} // namespace

Ref<CameraWaterOverlayFX> CameraWaterOverlayFX::Create(std::vector<Ref<WaterSensor>> sensors)
{
    Ref<SceneObject> canvas = Canvas::CreateScreen("WaterOverlay", OVERLAY_SORT_ORDER);
    auto& fx = canvas->AddComponent<CameraWaterOverlayFX>();
    fx.waterSensors = std::move(sensors);
    SceneObject::Create("Water", canvas, [&](SceneObject& o) {
        auto& rect = o.AddComponent<UiRect>();
        rect.Stretch();
        // The top anchor starts on the bottom edge, so the overlay has no height, in step with its
        // zero alpha and a currentState of false.
        rect.SetAnchorMax({1.0f, 0.0f});
        auto& group = o.AddComponent<FadeGroup>();
        group.SetAlpha(0.0f);
        group.SetBlocksPointer(false);
        auto& image = o.AddComponent<UiImage>();
        image.SetSprite(Sprite::Whole(Sprite::White()));
        image.SetColour(WATER_TINT);
        image.SetRaycastTarget(false);
        fx.waterOverlay = Ref<FadeGroup>(group);
        fx.waterOverlayRect = Ref<UiRect>(rect);
    });
    return Ref<CameraWaterOverlayFX>(fx);
}

void CameraWaterOverlayFX::OnPhysicsStep()
{
    cacheState = currentState;
    currentState = AnySensorUnderWater();
    if (currentState != cacheState) {
        Show(currentState);
    }
}

bool CameraWaterOverlayFX::AnySensorUnderWater() const
{
    // Sensors that no longer exist are skipped, and an empty list counts as dry.
    for (const Ref<WaterSensor>& sensor : waterSensors) {
        if (const WaterSensor* s = sensor.Get(); s && s->IsUnderWater()) {
            return true;
        }
    }
    return false;
}

void CameraWaterOverlayFX::Show(bool underWater)
{
    const float goal = underWater ? 1.0f : 0.0f;
    if (FadeGroup* group = waterOverlay.Get()) {
        // A change halfway through a fade ends the running tween first, so two never pull the
        // alpha opposite ways.
        Tween::StopAll(*group);
        Tween::Fade(*group, goal, duration);
    }
    if (UiRect* rect = waterOverlayRect.Get()) {
        Tween::StopAll(*rect);
        const Ref<UiRect> target(*rect);
        // The start is read from the rect itself: surfacing with the edge at 0.4 sinks it from
        // 0.4, not from the top.
        Tween::Float(
            target, [target] { return target ? target->AnchorMax().y : 0.0f; }, goal, duration,
            [target](float top) {
                if (UiRect* r = target.Get()) {
                    r->SetAnchorMax({1.0f, top});
                }
            });
    }
}

} // namespace palomir
