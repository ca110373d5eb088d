// The layout of the feedback form.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class FeedbackPopup;
class SceneObject;

class FeedbackView {
public:
    /// The feedback form under `root`, hidden; `Open` shows it.
    static Ref<FeedbackPopup> Build(Ref<SceneObject> root);
    static void Open(const Ref<FeedbackPopup>& popup);
};

} // namespace palomir
