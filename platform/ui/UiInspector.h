// Finds and works on-screen controls the way a player would, and checks a screen's layout.
#pragma once

#include "platform/ui/UiRect.h"

#include <string>
#include <string_view>
#include <vector>

namespace palomir {

class SceneObject;

/// Finds controls by what they say or by name, tells whether the player can see and reach them,
/// clicks them through the real pointer path, and lists layout faults. Knows nothing of the
/// game: tests, journeys and the game's driver channel all use it. Screen rectangles are
/// pixels from the bottom left.
class UiInspector {
public:
    /// The first active element, drawing order, whose text is `label` or whose object is named
    /// so, preferring one that `IsShown`; for a text inside a control, the control (the nearest
    /// selectable above it).
    static SceneObject* Find(std::string_view label);
    /// Active, not faded out, inside the window, and at its centre nothing lies over it but
    /// what is inside it.
    static bool IsShown(const SceneObject& element);
    static Box ScreenRect(const SceneObject& element);
    /// Moves the pointer to the element's centre and presses and releases it there, as input
    /// events; they take effect over the next frames. False when it is not shown.
    static bool Click(std::string_view label);

    /// The centres of every shown control a player could press now, in drawing order.
    static std::vector<glm::vec2> ShownControls();

    /// Texts that do not fit their rectangles, as "name: text".
    static std::vector<std::string> CutOffTexts();
    /// Controls and texts that overlap a sibling's, or that reach out of the window, as
    /// descriptions. Elements that ignore layout (badges, shadows) and full-size backgrounds
    /// are left out.
    static std::vector<std::string> LayoutFaults();
};

} // namespace palomir
