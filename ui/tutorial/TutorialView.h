// The layout of the first world's tutorial.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class MainTutorialFlow;
class SceneObject;

class TutorialView {
public:
    /// The tutorial's guide panel at the top of `root`; it decides at its start whether to show.
    static Ref<MainTutorialFlow> Build(Ref<SceneObject> root);
};

} // namespace palomir
