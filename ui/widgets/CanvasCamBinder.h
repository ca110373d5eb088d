// Keeps a canvas drawn by whichever camera the game announces as its main one.
#pragma once

#include "platform/Scene.h"

namespace palomir {

class Canvas;

/// From its start, each camera that the game announces as its main camera becomes `canvas`'s
/// rendering camera. It stops listening when it is destroyed.
class CanvasCamBinder : public Component {
public:
    Ref<Canvas> canvas;

protected:
    void OnStart() override;
};

} // namespace palomir
