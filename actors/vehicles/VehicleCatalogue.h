// The game's vehicles.
#pragma once

#include "platform/Scene.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace palomir {

/// The drivable free objects, in catalogue order: a vehicle's place in it is stored in every
/// world that holds one, so append and never reorder. Each is a chunky box car on four wheels
/// with a seat, a middle for the tooltip and exit points below its sides.
class VehicleCatalogue {
public:
    struct Vehicle {
        std::string name;
        glm::vec4 body{1.0f};
        /// A roof and high seats, or a low open frame.
        bool tall = false;
        float maxSpeed = 10.0f;
        float acceleration = 1.0f;
        int price = 0;
    };

    /// The physics layer of vehicle bodies: characters walk into them as into a wall.
    static constexpr int VEHICLE_LAYER = 12;

    static const std::vector<Vehicle>& Vehicles();
    /// Adds the vehicles to the free-object catalogue (once) and their items to the item table.
    static void Install();
    static SceneObject::Template Template(const Vehicle& vehicle);
};

} // namespace palomir
