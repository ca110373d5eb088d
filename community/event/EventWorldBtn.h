// The Home button of the timed event: its countdown, and the event world's record.
#pragma once

#include "platform/Ref.h"
#include "platform/Scene.h"

#include <cstdint>
#include <memory>
#include <string>

namespace palomir {

class UiText;
class WorldModel;

/// Shows the time left until the event ends, or a coming-soon overlay when no event is set,
/// and loads the event world's record once per run. The loaded record is how the rest of the
/// game knows the event world. Main thread only.
class EventWorldBtn : public Component {
public:
    static constexpr const char* POPUP_NAME = "EventWorldPopup";
    static constexpr const char* NOT_LOADED_MESSAGE = "Event world not loaded yet";
    /// The newest world version the event query asks for.
    static constexpr int NEWEST_EVENT_VERSION = 18;
    static constexpr float RETRY_SETUP_SECONDS = 1.0f;
    static constexpr float TICK_SECONDS = 1.0f;

    /// The event world's record; empty until it is loaded, and again at each start.
    static const std::shared_ptr<WorldModel>& EventWorld();
    static void SetEventWorld(std::shared_ptr<WorldModel> world);
    /// Whether a world is the event world: the record is loaded and has that id.
    static bool IsEventWorld(int worldId);
    /// Whether the current world is the event world.
    static bool IsCurrentWorldEvent();
    /// The event's end in Unix seconds, as the button last read it; 0 while none is set.
    static int64_t EventEndUnixTime();

    /// The event world request for an id.
    static std::string EventWorldQuery(int64_t worldId);
    /// The button's countdown: whole days, " days<br>", then hh:mm:ss; empty once ended.
    static std::string FormatTimeLeft(int64_t secondsLeft);

    /// Reads the configured event and asks for its world, unless it is loaded already.
    void SetupView();
    void Tick();
    /// Opens the event popup once the world is known.
    void OnClick();

    // Set by the layout.
    Ref<SceneObject> comingSoon;
    Ref<SceneObject> eventContent;
    Ref<UiText> timeLeftText;

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    void ShowEvent(bool on);
    static void OnEventWorldReply(int status, const std::string& body);
};

} // namespace palomir
