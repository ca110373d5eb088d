#include "ui/widgets/CanvasCamBinder.h"

#include "foundation/hub/SignalHub.h"
#include "platform/Render.h"
#include "platform/Ui.h"

namespace palomir {

void CanvasCamBinder::OnStart()
{
    // Bound to this component: the listener ends with it.
    SignalHub::OnMainCameraChanged().Subscribe(*this, [this](Ref<Camera> camera) {
        if (Canvas* target = canvas.Get()) {
            target->SetRenderCamera(camera);
        }
    });
}

} // namespace palomir
