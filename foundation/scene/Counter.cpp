/*
 * Counts down in whole seconds on a label, then hides its object. Enabling loads the count, and
 * OnFrame gathers game time until a tick is due, then lowers the count, redraws and punches the
 * label.
 */
#include "foundation/scene/Counter.h"

#include "foundation/commons/Commons.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/Ui.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

#include <fmt/format.h>

namespace palomir {

namespace {
constexpr float TICK_SECONDS = 1.0f;
constexpr float HIDE_AFTER_ZERO_SECONDS = 1.0f;
constexpr float PUNCH_STRENGTH = 1.2f;
constexpr float PUNCH_SECONDS = 0.3f;
constexpr float PUNCH_VIBRATO = 5.0f;
} // namespace

void Counter::OnEnable()
{
    currentTimeCounter = TimeSet;
    Show();
}

void Counter::OnFrame()
{
    // At zero the ticking stops, so one count-down sets the hide timeout only once.
    if (currentTimeCounter <= 0) {
        return;
    }
    timer += Clock::DeltaTime();
    if (timer < TICK_SECONDS) {
        return;
    }
    timer = 0.0f;
    --currentTimeCounter;
    Show();
    Punch();
    if (currentTimeCounter == 0) {
        Commons::SetTimeout(*this, [this] { Owner().SetActive(false); }, HIDE_AFTER_ZERO_SECONDS);
    }
}

void Counter::Punch()
{
    UiText* label = CounterText.Get();
    if (!label) {
        return;
    }
    // Running tweens stop before the scale is read, since a scale caught in mid-swing would become
    // the new resting scale.
    Tween::StopAll(*label, true);
    const Ref<UiText> target(label);
    const glm::vec3 rest = label->GetTransform().LocalScale();
    // A decaying swing about the resting scale, ending where it began.
    Tween::Float(
        target, [] { return 0.0f; }, 1.0f, PUNCH_SECONDS,
        [target, rest](float t) {
            // The label may be gone before the tween ends.
            if (target) {
                // At t = 0.1 the sine is 1 and the swing 1.2 * 0.9 = 1.08, added to each axis; at
                // t = 0.3 it is -0.84.
                const float swing =
                    PUNCH_STRENGTH * (1.0f - t) * std::sin(glm::pi<float>() * PUNCH_VIBRATO * t);
                target->GetTransform().SetLocalScale(rest + glm::vec3(swing));
            }
        })
        .SetEase(Ease::Linear)
        .OnComplete([target, rest] {
            if (target) {
                target->GetTransform().SetLocalScale(rest);
            }
        });
}

void Counter::Show()
{
    if (UiText* label = CounterText.Get()) {
        label->SetText(fmt::format("{}", currentTimeCounter));
    }
}

} // namespace palomir
