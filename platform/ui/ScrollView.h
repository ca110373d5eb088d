// A window onto content larger than itself.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiRect.h"

namespace palomir {

/// Shows part of its content through its viewport (which clips it) and moves the content by
/// dragging or with the wheel, never past its edges. The normalised position is 0..1 on each
/// axis: {0, 1} shows the top left, {0, 0} the bottom left.
class ScrollView : public Component, public PointerHandler {
public:
    /// Canvas units a wheel notch scrolls: about one list row.
    static constexpr float DEFAULT_WHEEL_STEP = 48.0f;

    void SetContent(UiRect* rect) { content = Ref<UiRect>(rect); }
    void SetViewport(UiRect* rect) { viewport = Ref<UiRect>(rect); }
    UiRect* Content() const { return content.Get(); }
    UiRect* Viewport() const;
    bool Scrolls(Axis axis) const { return enabledAxes[static_cast<int>(axis)]; }
    void SetScrolls(Axis axis, bool on) { enabledAxes[static_cast<int>(axis)] = on; }
    float WheelStep() const { return wheelStep; }
    void SetWheelStep(float units) { wheelStep = units; }

    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    /// Moves the content by `units`, within its edges.
    void ScrollBy(glm::vec2 units);
    /// Raised with the normalised position whenever the content moves.
    Event<glm::vec2>& OnValueChanged() { return valueChanged; }

    uint32_t HandledPointerEvents() const override { return POINTER_DRAG | POINTER_SCROLL; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

protected:
    void OnLateFrame() override;

private:
    /// How far the content can move on each axis beyond its resting place.
    glm::vec2 Range() const;
    void Clamp();

    Event<glm::vec2> valueChanged;
    Ref<UiRect> content;
    Ref<UiRect> viewport;
    float wheelStep = DEFAULT_WHEEL_STEP;
    bool enabledAxes[2] = {false, true};
};

} // namespace palomir
