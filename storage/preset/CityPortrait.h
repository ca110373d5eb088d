// The picture of a prebuilt city that its world's card shows.
#pragma once

namespace palomir {

struct PresetCity;

/// Pictures a prebuilt city from above once its world has opened and the land around it is
/// meshed, and makes that picture the world's thumbnail (kept by its record and uploaded).
/// Main thread only.
class CityPortrait {
public:
    /// Width and height of the picture, in pixels.
    static constexpr int WIDTH = 400;
    static constexpr int HEIGHT = 300;

    /// Waits for world `worldId` to open with `city` in it, then takes the picture. Ends
    /// without one when another world opens first or the player leaves before it is taken.
    static void TakeOnArrival(int worldId, const PresetCity& city);
};

} // namespace palomir
