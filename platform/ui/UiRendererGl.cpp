#include "platform/ui/UiRenderer.h"

namespace palomir {

void UiRenderer::DrawAll()
{
    // TODO: draw the canvases' lists once the window module provides the GL context.
}

void UiRenderer::ReleaseTexture(uint32_t)
{}

void UiRenderer::Shutdown()
{}

} // namespace palomir
