/*
 * Puts a face picture on the plate's first material, leaving the present one when the renderer,
 * its materials or the picture are missing.
 */
#include "metagame/costume/TextureFaceController.h"

#include "metagame/costume/CostumePartData.h"
#include "platform/Render.h"

namespace palomir {

void TextureFaceController::SetFace(const CostumeFaceData& faceData)
{
    MeshRenderer* renderer = faceMesh.Get();
    if (!renderer || renderer->materials.empty() || !faceData.face) {
        return;
    }
    renderer->materials.front()->SetTexture("uTexture", faceData.face);
}

} // namespace palomir
