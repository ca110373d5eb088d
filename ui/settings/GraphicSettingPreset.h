// The graphics quality levels the settings choose from.
#pragma once

#include <span>
#include <string>

namespace palomir {

/// One graphics quality level: the share of the window's resolution the world is drawn at, and
/// what a slower device gives up besides: far land, shadows and particles.
struct GraphicSettingPreset {
    std::string name;
    /// The fixed-DPI resolution scaling factor of this level.
    float renderScale = 1.0f;
    /// Multisample anti-aliasing samples; kept with the level, applied by nothing.
    int msaa = 2;
    /// The share of the chosen render distance that is drawn.
    float viewShare = 1.0f;
    /// Characters cast blob shadows.
    bool shadows = true;
    /// The share of their rate that weather and other looping effects emit.
    float particleShare = 1.0f;

    /// Makes this level the renderer's and the world's: resolution scale, view distance,
    /// shadows and effects. A world that is open re-fits its view and fog.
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
