// The event's screens: the Home button, the event popup with its board, the finish popup.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class EventWorldBtn;
class SceneObject;

/// Lays the event's screens out from the theme's pieces and wires them to their behaviour.
class EventWorldView {
public:
    static constexpr const char* DONE_POPUP_NAME = "EventDonePopup";

    /// Builds the event popup and the finish popup, hidden, on canvases that outlive scene
    /// changes, and registers them with the popup registry by name.
    static void Build();
    /// The Home button: the countdown to the event's end, or "Coming soon".
    static Ref<EventWorldBtn> BuildOpener(Ref<SceneObject> parent);
};

} // namespace palomir
