#include "blueprints/preview/MeshCapture.h"

#include <utility>

#include "blueprints/preview/MeshViewer.h"
#include "platform/Render.h"

namespace palomir {

Image MeshCapture::Snapshot(std::shared_ptr<Mesh> mesh, glm::vec3 angle, int size)
{
    const Ref<MeshViewer> viewer = MeshViewer::Get();
    auto target = Texture::CreateRenderTarget(size, size);
    viewer->Capture(target, std::move(mesh), angle);
    return target->ReadPixels();
}

Sprite MeshCapture::SetMesh(std::shared_ptr<Mesh> mesh, glm::vec3 angle, int size)
{
    Image picture = Snapshot(std::move(mesh), angle, size);
    if (picture.width == 0) {
        picture = Image(size, size);
    }
    return Sprite::Whole(Texture::Create(picture, {.filter = TextureFilter::Linear}));
}

} // namespace palomir
