// A button that repeats while it is held, for steppers and counters.
#pragma once

#include "platform/Event.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/ui/PointerHandler.h"

namespace palomir {

/// Raises `onTrigger` once at the press and, once the press has lasted `holdTime` seconds of
/// game time, again every `repeatDelay` seconds of real time until the pointer goes up or leaves
/// the button, which raises `onNonTrigger`.
class HoldButton : public Component, public PointerHandler {
public:
    float holdTime = 0.5f;
    float repeatDelay = 0.1f;
    Event<> onTrigger;
    Event<> onNonTrigger;

    bool IsHold() const { return isHold; }

    uint32_t HandledPointerEvents() const override
    {
        return POINTER_DOWN | POINTER_UP | POINTER_EXIT;
    }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

private:
    void StartRepeating();
    void Release();

    bool isHold = false;
    RoutineHandle wait;
    RoutineHandle repeat;
};

} // namespace palomir
