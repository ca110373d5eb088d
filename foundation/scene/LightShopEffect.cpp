/*
 * Runs three independent tween loops on one object: the image's alpha, the rotation about z and
 * the scale. Each loop restarts itself from its own completion callback; fading and swelling swap
 * their two end values there, while turning begins again from the same rotation. The resting scale
 * is recorded at creation, before the swelling changes it.
 */
#include "foundation/scene/LightShopEffect.h"

#include "platform/Tween.h"
#include "platform/Ui.h"

#include <glm/gtc/quaternion.hpp>

namespace palomir {

namespace {
constexpr float FADED_ALPHA = 0.5f;
constexpr float FADE_SECONDS = 2.0f;
constexpr float TURN_SECONDS = 8.0f;
constexpr float FULL_TURN_DEGREES = 360.0f;
constexpr float SWELL_FACTOR = 1.5f;
constexpr float SWELL_SECONDS = 1.0f;
} // namespace

void LightShopEffect::OnCreate()
{
    // Only x is kept, and swelling writes one value to all three axes, so the object is expected
    // to be scaled uniformly.
    originScale = GetTransform().LocalScale().x;
}

void LightShopEffect::OnStart()
{
    // Without an image there is nothing to fade; turning and swelling still run.
    if (UiImage* image = Owner().GetComponent<UiImage>()) {
        Fade(FADED_ALPHA, image->Colour().w);
    }
    Turn();
    // With a resting scale of 2 the first leg grows to 3 and the next returns to 2, each lasting
    // SWELL_SECONDS.
    Swell(originScale * SWELL_FACTOR, originScale);
}

void LightShopEffect::OnDestroy()
{
    Tween::StopAll(*this);
    Tween::StopAll(Owner());
}

// Each leg starts the next when it completes; a tween ends silently with this component, so
// the chain stops with it.
void LightShopEffect::Fade(float to, float back)
{
    UiImage* image = Owner().GetComponent<UiImage>();
    const Ref<UiImage> target(image);
    Tween::Float(
        Ref<Object>(this), [target] { return target ? target->Colour().w : 0.0f; }, to,
        FADE_SECONDS,
        [target](float alpha) {
            if (target) {
                glm::vec4 colour = target->Colour();
                colour.w = alpha;
                target->SetColour(colour);
            }
        })
        .SetEase(Ease::QuadOut)
        .OnComplete([this, to, back] { Fade(back, to); });
}

void LightShopEffect::Turn()
{
    const glm::quat start = GetTransform().LocalRotation();
    Tween::Float(
        Ref<Object>(this), [] { return 0.0f; }, FULL_TURN_DEGREES, TURN_SECONDS,
        [this, start](float degrees) {
            // The angle is applied to the rotation at the start of the turn, not to the current
            // one, so rounding does not build up from frame to frame.
            GetTransform().SetLocalRotation(
                start * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
        })
        .SetEase(Ease::Linear)
        .OnComplete([this, start] {
            // A quaternion turned by 360 degrees is the same orientation with its sign flipped;
            // restoring `start` gives the next turn the identical value.
            GetTransform().SetLocalRotation(start);
            Turn();
        });
}

void LightShopEffect::Swell(float to, float back)
{
    Tween::Float(
        Ref<Object>(this), [this] { return GetTransform().LocalScale().x; }, to, SWELL_SECONDS,
        [this](float scale) { GetTransform().SetLocalScale(glm::vec3(scale)); })
        .SetEase(Ease::QuadOut)
        .OnComplete([this, to, back] { Swell(back, to); });
}

} // namespace palomir
