// Listens for one of the game-wide named events.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"

#include <string>

namespace palomir {

/// Raises `OnEventTriggered` whenever the event named `eventName` is raised on `OnEvent`,
/// the game-wide channel of named events ("OpenBuild" sends the player to the building tools).
class EventListener : public Component {
public:
    static Event<const std::string&>& OnEvent();

    std::string eventName;
    Event<> OnEventTriggered;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Subscription subscription;
};

} // namespace palomir
