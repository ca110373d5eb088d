// The event popup's countdown and its way into the event world.
#pragma once

#include "platform/Ref.h"
#include "platform/Scene.h"

#include <cstdint>
#include <string>

namespace palomir {

class Popup;
class UiImage;
class UiText;

/// On the event popup: the time left, ticking each second, and the enter button, which opens
/// the event world while the event runs. Main thread only.
class EventWorldInfo : public Component {
public:
    static constexpr const char* ENDED_TEXT = "Event Ended";
    static constexpr const char* ENDED_TOAST = "Event has ended!";
    static constexpr float ENDED_TOAST_SECONDS = 2.0f;
    static constexpr float TICK_SECONDS = 1.0f;

    /// The popup's countdown: days with at least two digits, " days ", then hh:mm:ss.
    static std::string FormatTimeLeft(int64_t secondsLeft);
    /// Whether an event with this end may be entered at `nowSeconds`: its end is set and not
    /// past; at the end second itself it still may.
    static bool CanEnter(int64_t endUnixTime, int64_t nowSeconds);

    void Tick();
    /// The enter button.
    void OnClick();

    int64_t eventEndUnixTime = 0;
    // Set by the layout.
    Ref<Popup> popup;
    Ref<UiText> timeLeftText;
    /// The event world's picture.
    Ref<UiImage> thumbnail;

protected:
    void OnStart() override;
    void OnEnable() override;
};

} // namespace palomir
