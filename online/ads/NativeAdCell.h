// The card that shows a native ad among a list's items.
#pragma once

#include "platform/Scene.h"

#include <glm/vec2.hpp>

namespace palomir {

/// Builds a native-ad card in a list: the ad's picture marked "Ad", its headline and its call
/// to action, which follows the ad. The card takes no place in its parent's layout until an ad
/// has filled it.
class NativeAdCell {
public:
    /// `size` is the card's whole size, `pictureHeight` that of its picture. The returned object
    /// carries the `NativeStream`.
    static Ref<SceneObject> Build(Ref<SceneObject> parent, glm::vec2 size, float pictureHeight);
};

} // namespace palomir
