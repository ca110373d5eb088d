// The weather of the "Main" scene: its controller, the four weathers and their falling fields.
#pragma once

namespace palomir {

class WeatherScene {
public:
    /// Builds the controller with the sunny, snow, rain and clear weathers, in that order. The
    /// snow tables are baked at start-up.
    static void Build();
};

} // namespace palomir
