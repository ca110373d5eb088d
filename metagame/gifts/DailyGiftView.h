// Lays out the seven-day gift and its opener.
#pragma once

#include "platform/Ref.h"

#include <vector>

namespace palomir {

class DailyGiftController;
class SceneObject;
struct SevenDayGifts;

class DailyGiftView {
public:
    /// The panel under `root`, hidden, registered with the popup registry. It opens by itself
    /// two seconds after the first arrival at Home of each run.
    static Ref<DailyGiftController> Build(Ref<SceneObject> root, const SevenDayGifts& content);
    /// Makes `button` open the panel, with a red dot while a day waits to be claimed.
    static void AttachOpener(Ref<SceneObject> button);
};

} // namespace palomir
