// Pointer events of an element, as events a screen subscribes to.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"
#include "platform/ui/PointerHandler.h"

namespace palomir {

/// Raises an event for each pointer event its element gets, so that a screen can react to
/// presses, drags and hovering without a component of its own. It takes only the kinds that
/// have listeners, so it does not hide those kinds from handlers further up.
class PointerEvents : public Component, public PointerHandler {
public:
    Event<const PointerEvent&>& OnDown() { return down; }
    Event<const PointerEvent&>& OnUp() { return up; }
    Event<const PointerEvent&>& OnClick() { return click; }
    Event<const PointerEvent&>& OnEnter() { return enter; }
    Event<const PointerEvent&>& OnExit() { return exit; }
    Event<const PointerEvent&>& OnBeginDrag() { return beginDrag; }
    Event<const PointerEvent&>& OnDrag() { return drag; }
    Event<const PointerEvent&>& OnEndDrag() { return endDrag; }
    Event<const PointerEvent&>& OnScroll() { return scroll; }

    uint32_t HandledPointerEvents() const override;
    void OnPointerDown(const PointerEvent& e) override { down.Raise(e); }
    void OnPointerUp(const PointerEvent& e) override { up.Raise(e); }
    void OnPointerClick(const PointerEvent& e) override { click.Raise(e); }
    void OnPointerEnter(const PointerEvent& e) override { enter.Raise(e); }
    void OnPointerExit(const PointerEvent& e) override { exit.Raise(e); }
    void OnBeginDrag(const PointerEvent& e) override { beginDrag.Raise(e); }
    void OnDrag(const PointerEvent& e) override { drag.Raise(e); }
    void OnEndDrag(const PointerEvent& e) override { endDrag.Raise(e); }
    void OnScroll(const PointerEvent& e) override { scroll.Raise(e); }

private:
    Event<const PointerEvent&> down, up, click, enter, exit, beginDrag, drag, endDrag, scroll;
};

} // namespace palomir
