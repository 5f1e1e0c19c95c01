/*
 * Keeps a number inside a range and mirrors it in the anchors or fill amount of the widget's
 * rectangles. Value changes go through Set, which clamps, stores, redraws and then optionally
 * notifies; presses and drags turn a screen position into a fraction of the range and end up there
 * too. UpdateVisuals works from the stored value and range, so it has to run after either of them
 * changes.
 */
#include "platform/ui/slider.h"

#include "platform/math/mathf.h"
#include "platform/object/game_object.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace platform {

float Slider::ClampValue(float v) const {
    float out = Mathf::Clamp(v, minValue_, maxValue_);
    if (wholeNumbers_) out = Mathf::Round(out);
    return out;
}

float Slider::value() const { return wholeNumbers_ ? Mathf::Round(value_) : value_; }

// The clamped value is compared, not the requested one, so pushing past an end already reached
// neither redraws nor notifies. Listeners run last and therefore see the new value and anchors.
void Slider::Set(float v, bool sendCallback) {
    const float clamped = ClampValue(v);
    if (value_ == clamped) return;
    value_ = clamped;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(clamped);
}

void Slider::set_minValue(float v) {
    if (minValue_ == v) return;
    minValue_ = v;
    Set(value_, true);
    // Set returns early when the value still fits the new range, yet its fraction has moved: value
    // 0.5 goes from 0.5 to 0.75 when the range 0..1 becomes -1..1. Hence the separate redraw.
    UpdateVisuals();
}

void Slider::set_maxValue(float v) {
    if (maxValue_ == v) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::set_wholeNumbers(bool v) {
    if (wholeNumbers_ == v) return;
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::set_normalizedValue(float v) { set_value(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(value_, false);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float nv = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Image* image = fill->GetComponent<Image>();
        if (image && image->type == Image::Type::Filled) {
            image->set_fillAmount(nv);
        } else {
            Vector2 aMin = Vector2::zero, aMax = Vector2::one;
            // Reversed directions grow the fill from the far end: at 0.25 the anchors span 0.75 to
            // 1 instead of 0 to 0.25.
            if (reverseValue()) aMin[a] = 1.0f - nv;
            else aMax[a] = nv;
            fill->set_anchorMin(aMin);
            fill->set_anchorMax(aMax);
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 aMin = Vector2::zero, aMax = Vector2::one;
        // Equal anchors pin the handle to one point along the axis, while it still stretches
        // across the other.
        aMin[a] = aMax[a] = reverseValue() ? 1.0f - nv : nv;
        handle->set_anchorMin(aMin);
        handle->set_anchorMax(aMax);
    }
}

void Slider::UpdateDrag(PointerEventData& eventData) {
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.get()) area = dynamic_cast<RectTransform*>(h->parent());
    if (!area)
        if (RectTransform* f = fillRect.get()) area = dynamic_cast<RectTransform*>(f->parent());
    if (!area) return;
    const Rect r = area->rect();
    const int a = axis();
    // A collapsed area would break the division below, so the value stays put.
    if (r.size()[a] <= 0.0f) return;
    const BaseRaycaster* module = eventData.pointerPressRaycast.module.get();
    Vector2 local;
    if (!RectTransformUtility::ScreenToLocalInRect(area, eventData.position, module ? module->eventCamera() : nullptr,
                                                   local))
        return;
    const float t = Mathf::Clamp01((local[a] - r.min()[a]) / r.size()[a]);
    set_normalizedValue(reverseValue() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Selectable::OnPointerDown(eventData);
    if (IsActive() && IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

} // namespace platform
