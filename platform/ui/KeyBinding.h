// A key that presses an on-screen button.
#pragma once

#include "platform/Input.h"
#include "platform/Scene.h"

#include <vector>

namespace palomir {

/// Presses the button on its object when its key goes down, but only while the button is
/// shown and not covered (its centre is reachable by the pointer) and no text field has the
/// keyboard. Bind Escape to each popup's close button: popups dim and cover what is behind
/// them, so Escape presses the close button of the top one only. Of several bindings of one key
/// that could fire, the one enabled last wins; the key is then consumed for the game.
class KeyBinding : public Component {
public:
    Key BoundKey() const { return key; }
    void SetKey(Key k) { key = k; }

    /// Fires the bindings of the keys that went down this frame; the UI's input step calls it.
    static void ProcessFrame();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Key key = Key::None;
};

} // namespace palomir
