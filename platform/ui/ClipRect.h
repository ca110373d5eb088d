// Cuts drawing and hit tests of everything below to a rectangle.
#pragma once

#include "platform/Scene.h"

namespace palomir {

/// Drawing and hit tests of this element's descendants are cut to its rectangle. Scroll
/// views clip their content with it.
class ClipRect : public Component {};

} // namespace palomir
