// A control that is usable only while another one is selected.
#pragma once

#include "platform/Scene.h"

namespace palomir {

class Selectable;

/// While its own object is the selected UI element, `SelectableNext` is interactable; once the
/// selection moves away, it is not.
class SelectableChain : public Component {
public:
    Ref<Selectable> SelectableNext;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SelectionChanged();

    Subscription subscription;
    bool selected = false;
};

} // namespace palomir
