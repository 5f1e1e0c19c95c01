#pragma once
#include "platform/object/object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Image;
class RectTransform;

// A value in [minValue, maxValue] (rounded when wholeNumbers) set by dragging a handle or
// from code. set_value clamps and invokes onValueChanged when the value changes;
// SetValueWithoutNotify does not invoke it. Changing the range or wholeNumbers re-clamps
// the value (notifying). The fill rect's anchors (or a Filled image's fillAmount) and the
// handle's anchors follow the normalised value along the direction.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    COMPONENT(Slider)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // editor values
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    UIEvent<float> onValueChanged;

    float minValue() const { return minValue_; }
    void set_minValue(float v);
    float maxValue() const { return maxValue_; }
    void set_maxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void set_wholeNumbers(bool v);
    float value() const;
    void set_value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void set_normalizedValue(float v);

    // pointer: a press or drag sets the value from the pointer position along the slider
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void OnEnable() override;

private:
    float ClampValue(float v) const;
    void Set(float v, bool sendCallback);
    void UpdateVisuals();
    void UpdateDrag(PointerEventData& eventData);
    int axis() const { return (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1; }
    bool reverseValue() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

} // namespace platform
