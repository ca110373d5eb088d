// The pieces that the meta-game's screens and shops are laid out from.
#pragma once

#include "platform/Ref.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace palomir {

class Component;
class Popup;
class Row;
class SceneObject;
class UiImage;
class UiText;
enum class ButtonRole;

/// A shop is a dialog with a turning preview beside a list of rows; a row shows a picture, a
/// name, a price and a buy control that takes the place of its use control until the thing is
/// owned. Main thread only.
class ShopParts {
public:
    /// A label `width` wide in `row`.
    static Ref<UiText> FixedLabel(Row& row, float width);
    /// A row of the list under `container`, `height` high; `fill` lays out its pieces and gets
    /// the row's frame that marks it chosen (hidden until then).
    static void ListRow(Ref<SceneObject> container, float height,
                        const std::function<void(Row&, Ref<SceneObject> chosenFrame)>& fill);
    /// A `size` preview picture named `name` under `parent`; a drag on it calls `onDrag` while
    /// `owner` lives.
    static Ref<UiImage> Preview(Ref<SceneObject> parent, const std::string& name, glm::vec2 size,
                                Component& owner, std::function<void(glm::vec2)> onDrag);
    /// A pill track of `size` under `parent`, with a fill in `fill`'s colour whose right edge
    /// the caller moves to show progress (the fill starts empty).
    static Ref<UiImage> ProgressBar(Ref<SceneObject> parent, glm::vec2 size, ButtonRole fill);
    /// Closing the shop gives an interstitial ad its chance.
    static void CloseOffersAnInterstitial(const Popup& popup);
};

} // namespace palomir
