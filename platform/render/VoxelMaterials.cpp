#include "platform/render/VoxelMaterials.h"

#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace palomir {

namespace {

constexpr float CUTOUT_THRESHOLD = 0.5f;
constexpr float WATER_OPACITY = 0.72f;
// Tiles a second that liquids flow by.
constexpr float WATER_FLOW = 0.12f;
constexpr float LAVA_FLOW = 0.04f;

} // namespace

std::shared_ptr<Material> VoxelMaterials::Create(VoxelSurface surface,
                                                 std::shared_ptr<Texture> tiles)
{
    auto material = Material::Create(Shader::Find("Voxel"));
    material->SetTexture("uTiles", std::move(tiles));
    RenderState& state = material->State();
    switch (surface) {
    case VoxelSurface::Solid:
        break;
    case VoxelSurface::Cutout:
        state.queue = RenderQueue::CUTOUT;
        state.cull = CullMode::Off;
        material->SetFloat("uAlphaCutoff", CUTOUT_THRESHOLD);
        break;
    case VoxelSurface::Glass:
        state.queue = RenderQueue::TRANSPARENT;
        state.blend = BlendMode::Alpha;
        material->SetFloat("uDayTint", 0.0f);
        break;
    case VoxelSurface::Liquid:
        state.queue = RenderQueue::TRANSPARENT + 1;
        state.blend = BlendMode::Alpha;
        state.cull = CullMode::Off;
        state.depthWrite = false;
        material->SetFloat("uDayTint", 0.0f);
        material->SetFloat("uOpacity", WATER_OPACITY);
        material->SetFloat("uFlow", WATER_FLOW);
        break;
    case VoxelSurface::Lava:
        material->SetFloat("uFlow", LAVA_FLOW);
        material->SetFloat("uGlow", 1.0f);
        break;
    }
    return material;
}

} // namespace palomir
