#include "ui/settings/GraphicSettingPreset.h"

#include <algorithm>
#include <array>

namespace palomir {
namespace {

const std::array<GraphicSettingPreset, 4> PRESETS{{
    {"Low", 0.5f, 0},
    {"Medium", 0.75f, 2},
    {"High", 1.0f, 2},
    {"Ultra", 1.0f, 4},
}};

float appliedScale = 1.0f;

} // namespace

void GraphicSettingPreset::Apply() const
{
    // TODO: hand the scale to the renderer once it can draw the world below the window's
    // resolution; until then every level draws at full resolution.
    appliedScale = renderScale;
}

std::span<const GraphicSettingPreset> GraphicSettingPreset::All()
{
    return PRESETS;
}

int GraphicSettingPreset::Clamp(int index)
{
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
