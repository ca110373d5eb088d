// Builds a row of themed pieces.
#pragma once

#include "platform/Ref.h"
#include "ui/theme/ButtonSpec.h"

#include <string>

namespace palomir {

class SceneObject;
class Button;
class UiText;

/// Lays pieces out left to right, a step apart, centred on the row's height.
class Row {
public:
    explicit Row(Ref<SceneObject> container);
    Ref<SceneObject> Object() const { return container; }

    Ref<UiText> Label(const std::string& text);
    /// An icon or emoji, a little larger than text.
    Ref<UiText> Icon(const std::string& icon);
    Ref<palomir::Button> Button(const ButtonSpec& spec);
    Ref<palomir::Button> IconButton(const std::string& icon, ButtonRole role,
                                    std::function<void()> onClick);
    /// A count with its icon: coins, gems.
    Ref<UiText> Chip(const std::string& icon, const std::string& value);
    /// Takes all spare room, pushing what follows to the far end.
    void Spring();

private:
    Ref<SceneObject> container;
};

} // namespace palomir
