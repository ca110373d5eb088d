// A reward that floats up over the world: an icon and a short text.
#pragma once

#include "foundation/lifetime/Pool.h"
#include "platform/tween/Ease.h"

#include <glm/vec3.hpp>

#include <string>

namespace palomir {

class UiText;

/// A pooled line of text in the world, such as " +40" experience after a run of placed blocks.
/// `Init` stops what it was doing, puts it at `position` facing the camera, and moves it to
/// `destination` over `duration` seconds; then it switches off and returns to its pool.
class FXBubbleItem : public PoolableObject<FXBubbleItem> {
public:
    Ref<UiText> contentText;

    void Init(glm::vec3 position, glm::vec3 destination, Ease ease, float duration);
    /// The icon (a symbol drawn in the text) and the words after it.
    void SetContent(const std::string& icon, const std::string& text);

    /// The bubble: a small world sheet with one line of outlined text.
    static SceneObject::Template Template();
};

} // namespace palomir
