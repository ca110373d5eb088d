/*
 * Drives the shake from a tween of 0 to 1, turning progress into a jolt number, a direction and a
 * shrinking reach.
 */
#include "ui/theme/Shake.h"

#include "platform/Random.h"
#include "platform/Ui.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <memory>

namespace palomir {

Tween ShakeAnchoredPosition(UiRect& rect, float seconds, float strength, int vibrato,
                            float randomness)
{
    rect.SetAnchoredPosition({0.0f, 0.0f});
    struct Jolt {
        int index = -1;
        float angle = 0.0f;
    };
    // Shared, because the callback captures by copy and its captures are const; copies of it go on
    // using one jolt.
    auto jolt = std::make_shared<Jolt>();
    const Ref<UiRect> target(rect);
    const float jolts = seconds * static_cast<float>(vibrato);
    return Tween::Float(
        target, [] { return 0.0f; }, 1.0f, seconds,
        [=](float t) {
            UiRect* r = target.Get();
            if (!r) {
                return;
            }
            // With 0.5 seconds and a vibrato of 90 there are 45 jolts, so t = 0.5 falls in jolt
            // 22. The starting index of -1 makes the first call pick a direction.
            const int index = static_cast<int>(t * jolts);
            if (index != jolt->index) {
                jolt->index = index;
                // Each jolt goes roughly the other way from the last.
                const float stray = Random::Global().Range(-randomness, randomness);
                jolt->angle += glm::pi<float>() + glm::radians(stray);
            }
            // A strength of 10 reaches 5 halfway through.
            const float reach = t >= 1.0f ? 0.0f : strength * (1.0f - t);
            r->SetAnchoredPosition(reach * glm::vec2(std::cos(jolt->angle), std::sin(jolt->angle)));
        });
}

} // namespace palomir
