/*
 * Borrows the shared mesh stage to draw one mesh into a fresh render target, then reads the pixels
 * back as an image or wraps them in a sprite.
 */
#include "blueprints/preview/MeshCapture.h"

#include <utility>

#include "blueprints/preview/MeshViewer.h"
#include "platform/Render.h"

namespace palomir {

Image MeshCapture::Snapshot(const std::shared_ptr<Mesh>& mesh, glm::vec3 angle, int size)
{
    const Ref<MeshViewer> viewer = MeshViewer::Get();
    auto target = Texture::CreateRenderTarget(size, size);
    viewer->Capture(target, mesh, angle);
    return target->ReadPixels();
}

Sprite MeshCapture::SetMesh(const std::shared_ptr<Mesh>& mesh, glm::vec3 angle, int size)
{
    Image picture = Snapshot(mesh, angle, size);
    // A blank picture of the requested size stands in for an empty one, so the sprite keeps its
    // dimensions.
    if (picture.width == 0) {
        picture = Image(size, size);
    }
    return Sprite::Whole(Texture::Create(picture, {.filter = TextureFilter::Linear}));
}

} // namespace palomir
