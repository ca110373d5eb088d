// The comments panel's screen.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class CommentController;
class SceneObject;

/// Lays the comments panel and its report popup out from the theme's pieces.
class CommentView {
public:
    /// Builds the panel, hidden, under `canvas`.
    static Ref<CommentController> Build(Ref<SceneObject> canvas);
};

} // namespace palomir
