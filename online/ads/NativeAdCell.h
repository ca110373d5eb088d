// The card that shows a native ad among a list's items.
#pragma once

#include "platform/Scene.h"

#include <glm/vec2.hpp>

#include <functional>

namespace palomir {

class UiImage;

/// Builds a native-ad card in a list: the ad's picture marked "Ad", its headline and its call
/// to action, which follows the ad. The card takes no place in its parent's layout until an ad
/// has filled it.
class NativeAdCell {
public:
    /// Lays out what the card shows above its headline, the ad's picture and what lies on it,
    /// into the bare `card`. Answers the picture.
    using Face = std::function<Ref<UiImage>(Ref<SceneObject> card)>;

    /// `size` is the card's whole size, `pictureHeight` that of its picture. The returned object
    /// carries the `NativeStream`.
    static Ref<SceneObject> Build(Ref<SceneObject> parent, glm::vec2 size, float pictureHeight);
    /// The card in a list's own look, sized by the list's layout once filled: `face` lays out
    /// its top, and a long headline takes a second line when `wrapHeadline`.
    static Ref<SceneObject> Build(Ref<SceneObject> parent, const Face& face, bool wrapHeadline);
};

} // namespace palomir
