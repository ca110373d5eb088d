// A control that picks a number on a track.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiRect.h"

namespace palomir {

/// Picks a value between `Min` and `Max` (whole numbers only, if asked) by pressing or dragging
/// along its rectangle, left to right. The fill stretches from the left to the value and the
/// handle sits at it. Code may set the value with or without raising `OnValueChanged`.
class Slider : public Selectable {
public:
    float Value() const { return value; }
    void SetValue(float v, bool notify = true);
    float Min() const { return min; }
    float Max() const { return max; }
    void SetRange(float low, float high);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool on);
    /// The value as a fraction of the range, 0..1.
    float NormalizedValue() const;
    void SetNormalizedValue(float t, bool notify = true);
    Event<float>& OnValueChanged() { return valueChanged; }

    /// The rectangle stretched over the chosen part, and the one that marks the value.
    void SetFill(UiRect* rect) { fill = Ref<UiRect>(rect); }
    void SetHandle(UiRect* rect) { handle = Ref<UiRect>(rect); }

    uint32_t HandledPointerEvents() const override
    {
        return Selectable::HandledPointerEvents() | POINTER_DRAG;
    }
    void OnPointerDown(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

protected:
    void OnLateFrame() override;

private:
    float Clamped(float v) const;
    void FollowPointer(glm::vec2 screenPosition);
    void UpdateVisuals();

    Event<float> valueChanged;
    Ref<UiRect> fill;
    Ref<UiRect> handle;
    float value = 0.0f;
    float min = 0.0f;
    float max = 1.0f;
    bool wholeNumbers = false;
};

} // namespace palomir
