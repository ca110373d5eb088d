// The graphics quality levels the settings choose from.
#pragma once

#include <span>
#include <string>

namespace palomir {

/// One graphics quality level: the share of the window's resolution the world is drawn at.
struct GraphicSettingPreset {
    std::string name;
    /// The fixed-DPI resolution scaling factor of this level.
    float renderScale = 1.0f;
    /// Multisample anti-aliasing samples; kept with the level, applied by nothing yet.
    int msaa = 2;

    /// Makes this level's resolution scale the engine's.
    void Apply() const;

    /// The levels, lowest first; the default is index `DEFAULT_INDEX`.
    static std::span<const GraphicSettingPreset> All();
    static constexpr int DEFAULT_INDEX = 2;
    /// The level at `index`, clamped into the list: a stored index may come from an older or
    /// damaged preferences file.
    static const GraphicSettingPreset& At(int index);
    static int Clamp(int index);
    /// The resolution scale last applied.
    static float AppliedScale();
};

} // namespace palomir
