// Tweens: values that move toward a goal over time, with easing and callbacks.
#pragma once

#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
