// What an object near the player offers as tooltip buttons.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace palomir {

/// An object in the world that offers actions to a player standing close by: a vehicle offers
/// "Drive" and "Destroy". It must be a component; it registers with the tooltip controller
/// while it exists.
class ITooltipProvider {
public:
    virtual ~ITooltipProvider() = default;
    /// One label per action.
    virtual std::vector<std::string> Contents() const = 0;
    /// One icon per action, by the same index.
    virtual std::vector<std::string> TooltipIcons() const = 0;
    virtual void Action(int actionIndex) = 0;
    /// Whether it offers its actions at this moment.
    virtual bool CanProvideNow() const = 0;
    /// Where distance to the player is measured from.
    virtual glm::vec3 Position() const = 0;
};

} // namespace palomir
