#include "foundation/scene/Counter.h"

#include "foundation/commons/Commons.h"
#include "platform/Time.h"
#include "platform/Ui.h"

#include <fmt/format.h>

namespace palomir {

namespace {
constexpr float TICK_SECONDS = 1.0f;
constexpr float HIDE_AFTER_ZERO_SECONDS = 1.0f;
} // namespace

void Counter::OnEnable()
{
    currentTimeCounter = TimeSet;
    Show();
}

void Counter::OnFrame()
{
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
    // TODO: punch the label's scale (strength 1.2, 0.3 s, vibrato 5, elasticity 1) once the
    // tween library lands.
    if (currentTimeCounter == 0) {
        Commons::SetTimeout(*this, [this] { Owner().SetActive(false); }, HIDE_AFTER_ZERO_SECONDS);
    }
}

void Counter::Show()
{
    if (UiText* label = CounterText.Get()) {
        label->SetText(fmt::format("{}", currentTimeCounter));
    }
}

} // namespace palomir
