// Lays out the online gift panel and its opener.
#pragma once

#include "metagame/gifts/OnlineGiftData.h"
#include "platform/Ref.h"

#include <vector>

namespace palomir {

class OnlineGiftController;
class SceneObject;

class OnlineGiftView {
public:
    /// The panel under `root` with one view per gift of `chain`, hidden, registered with the
    /// popup registry. It keeps the chain's state for the run.
    static Ref<OnlineGiftController> Build(Ref<SceneObject> root,
                                           std::vector<OnlineGiftData> chain);
    /// Makes `button` open the panel, with the countdown in `countdown` and a red dot while a
    /// gift is due.
    static void AttachOpener(Ref<SceneObject> button, Ref<SceneObject> countdown);
};

} // namespace palomir
