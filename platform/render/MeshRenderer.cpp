/*
 * Enters the renderer in RenderRegistry when enabled and takes it out when disabled or destroyed.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderRegistry.h"

namespace palomir {

MeshRenderer::~MeshRenderer()
{
    RenderRegistry::Remove(*this);
}

void MeshRenderer::OnEnable()
{
    RenderRegistry::Add(*this);
}

void MeshRenderer::OnDisable()
{
    RenderRegistry::Remove(*this);
}

} // namespace palomir
