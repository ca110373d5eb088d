/*
 * Holds a fixed table of three quality levels and passes a chosen one to the renderer settings and
 * the view distance. Indices are clamped before they reach the table, so a lookup cannot run past
 * its ends. Apply also notes the resolution scale, which AppliedScale reads back.
 */
#include "ui/settings/GraphicSettingPreset.h"

#include "platform/Render.h"
#include "voxel/data/VoxelData.h"
#include "voxel/world/World.h"
#include "voxel/world/WorldAir.h"

#include <algorithm>
#include <array>

namespace palomir {
namespace {

// A stored index above the last level (an older list had a fourth) reads as the highest.
const std::array<GraphicSettingPreset, 3> PRESETS{{
    {.name = "Low",
     .renderScale = 0.5f,
     .msaa = 0,
     .viewShare = 0.6f,
     .shadows = false,
     .particleShare = 0.25f},
    {.name = "Medium",
     .renderScale = 0.75f,
     .msaa = 2,
     .viewShare = 0.8f,
     .shadows = true,
     .particleShare = 0.5f},
    {.name = "High",
     .renderScale = 1.0f,
     .msaa = 2,
     .viewShare = 1.0f,
     .shadows = true,
     .particleShare = 1.0f},
}};

// Full scale until the first Apply.
float appliedScale = 1.0f;

} // namespace

void GraphicSettingPreset::Apply() const
{
    appliedScale = renderScale;
    RenderSettings& settings = Renderer::Settings();
    settings.resolutionScale = renderScale;
    settings.shadows = shadows;
    settings.particleShare = particleShare;
    // Set before the open world is re-fitted below, so that the re-fit works with the new share.
    VoxelData::SetQualityViewShare(viewShare);
    if (World::IsWorldReady()) {
        WorldAir::FitAll(World::BiomeRule());
        World::Instance()->CheckViewDistance();
    }
}

std::span<const GraphicSettingPreset> GraphicSettingPreset::All()
{
    // The table lives as long as the program, so the returned span stays valid.
    return PRESETS;
}

int GraphicSettingPreset::Clamp(int index)
{
    // With three levels, -4 becomes 0, 1 stays 1 and 3 becomes 2.
    return std::clamp(index, 0, static_cast<int>(PRESETS.size()) - 1);
}

const GraphicSettingPreset& GraphicSettingPreset::At(int index)
{
    return PRESETS[static_cast<size_t>(Clamp(index))];
}

float GraphicSettingPreset::AppliedScale()
{
    return appliedScale;
}

} // namespace palomir
