// The weather of the "Main" scene: its controller, the four weathers and their falling fields.
#pragma once

namespace palomir {

class BlockPallete;

class WeatherScene {
public:
    /// Builds the controller with the sunny, snow, rain and clear weathers, in that order.
    static void Build(const BlockPallete& palette);
};

} // namespace palomir
