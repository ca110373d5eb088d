// Lays out the fortune wheel and its opener.
#pragma once

#include "platform/Ref.h"

#include <memory>
#include <vector>

namespace palomir {

class FortuneSpinController;
class SceneObject;
class SpinRewardData;

class FortuneWheelView {
public:
    /// The wheel under `root` with one slot per entry of `slots`, hidden, registered with the
    /// popup registry.
    static Ref<FortuneSpinController> Build(Ref<SceneObject> root,
                                            std::vector<std::shared_ptr<SpinRewardData>> slots);
    /// Makes `button` open the wheel, with a red dot while the player holds a spin's tickets.
    static void AttachOpener(Ref<SceneObject> button);
};

} // namespace palomir
