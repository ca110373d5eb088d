// Tweens one after another.
#pragma once

#include "platform/tween/Tween.h"

#include <functional>

namespace palomir {

/// Runs tweens in order, or alongside each other, with pauses and callbacks between them; the
/// tweens it holds step only as part of it. It is itself a tween: delay, easing of the whole,
/// time, callbacks, stopping and the target it is bound to work the same.
class Sequence {
public:
    explicit Sequence(Ref<Object> target);

    /// Starts `tween` when everything before has ended.
    Sequence& Append(Tween tween);
    /// Starts `tween` with the last appended one.
    Sequence& Join(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> call);

    /// The sequence as a tween, for its delay, callbacks and stopping.
    Tween& AsTween() { return tween; }
    float Duration() const;

private:
    Tween tween;
};

} // namespace palomir
