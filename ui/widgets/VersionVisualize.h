// The game's version, for the corner of a screen.
#pragma once

#include "platform/Scene.h"

namespace palomir {

class UiText;

/// At start, `versionText` becomes "v" followed by the game's version.
class VersionVisualize : public Component {
public:
    Ref<UiText> versionText;

protected:
    void OnStart() override;
};

} // namespace palomir
