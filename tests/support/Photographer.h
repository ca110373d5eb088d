// Takes a picture of the frame once it has been drawn.
#pragma once

#include "platform/Image.h"
#include "platform/Render.h"
#include "platform/Routine.h"
#include "platform/Scene.h"

namespace palomir {

/// Add it to an object and run frames: once the frame it started in has been drawn, UI and
/// all, `shot` holds its picture.
class Photographer : public Component {
public:
    Image shot;

protected:
    void OnStart() override { StartRoutine(Take()); }

private:
    Routine Take()
    {
        co_await EndOfFrame();
        shot = Renderer::Screenshot();
    }
};

} // namespace palomir
