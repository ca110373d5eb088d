// Animation: clips of part curves and their text form, the layered clip player, and the
// animator's state machine.
#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/BodyMask.h"
#include "platform/animation/ClipFile.h"
#include "platform/animation/ClipLayer.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/animation/ClipState.h"
#include "platform/animation/ClipTransition.h"
