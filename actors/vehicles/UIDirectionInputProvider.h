// The HUD's direction pad for driving.
#pragma once

#include "actors/vehicles/InputDirectionProvider.h"

#include <functional>
#include <vector>

namespace palomir {

/// Four on-screen buttons plus the keyboard's axes: while a button is held its direction
/// counts, both of a pair cancel, and a button and its key add up (the sum is not clamped).
/// Index 0 of each pair is the positive direction (forward, right), index 1 the negative.
class UIDirectionInputProvider : public InputDirectionProvider {
public:
    std::vector<Ref<SceneObject>> veticalButton;
    std::vector<Ref<SceneObject>> horizontalButton;

    /// Gives the button a pointer-event component when it has none, and calls the two actions
    /// when the pointer goes down and up on it.
    static void AddButtonListeners(SceneObject& button, std::function<void()> onPointerDown,
                                   std::function<void()> onPointerUp);

    const std::vector<bool>& VerticalHeld() const { return verticalHeld; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    static float Axis(const std::vector<bool>& held);

    std::vector<bool> verticalHeld;
    std::vector<bool> horizontalHeld;
};

} // namespace palomir
