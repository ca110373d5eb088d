// What shows only while a hint runs: the hint arrows.
#pragma once

#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

namespace palomir {

/// Shows its target (its own object's first child) exactly while a hint runs. The running
/// hint is one end time in game seconds, shared by every instance. Main thread only.
class HintInstance : public Component {
public:
    /// Game time at which the running hint ends; 0 before any.
    static double HintEndTime();
    /// Raised whenever the end time changes.
    static Event<>& HintStateUpdate();
    /// A hint of `duration` seconds from now; a negative one ends the hint.
    static void ResetHintTime(float duration);
    /// Whether a hint runs now.
    static bool IsHintShowing();
    /// Tests: no hint, and no end time.
    static void ResetForTests();

    /// What shows and hides; the object's first child when unset.
    Ref<SceneObject> target;

protected:
    void OnStart() override;
    void Refresh();
};

} // namespace palomir
