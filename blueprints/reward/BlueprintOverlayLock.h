// A cover over a piece of the screen until a catalogue blueprint has been built.
#pragma once

#include "platform/Scene.h"

#include <memory>

namespace palomir {

struct BuiltinBlueprintInfo;
class UiText;

/// Shows its lock icon while the given catalogue blueprint has never been completed, and says
/// which one to build. Acts when enabled.
class BlueprintOverlayLock : public Component {
public:
    const BuiltinBlueprintInfo* blueprintInfo = nullptr;
    Ref<SceneObject> lockIcon;
    Ref<UiText> lockText;

protected:
    void OnEnable() override;
};

} // namespace palomir
