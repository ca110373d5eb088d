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

    /// Covers `target` (a control) with a dimmed lock that takes its presses, until the
    /// catalogue's first blueprint has been built; looked at again whenever `target` shows.
    /// Nothing when the catalogue is empty.
    static Ref<BlueprintOverlayLock> CoverUntilFirstBuild(Ref<SceneObject> target);

protected:
    void OnEnable() override;
};

} // namespace palomir
