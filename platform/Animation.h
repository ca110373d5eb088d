// Animation: clips of part curves and the layered clip player.
#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/animation/BodyMask.h"
#include "platform/animation/ClipLayer.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/animation/ClipState.h"
#include "platform/animation/ClipTransition.h"
