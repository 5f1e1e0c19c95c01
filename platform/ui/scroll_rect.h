#pragma once
#include "platform/math/bounds.h"
#include "platform/math/vector2.h"
#include "platform/object/object.h"
#include "platform/ui/event_interfaces.h"
#include "platform/ui/not_copied.h"
#include "platform/ui/ui_behaviour.h"
#include "platform/ui/ui_event.h"

namespace platform {

class RectTransform;

// Scrolls a content rectangle (a child of the viewport) by dragging and the scroll wheel.
//  - Clamped keeps the content covering the viewport; Elastic lets it overshoot with a
//    rubber-band feel and springs back after the release (elasticity seconds); Unrestricted
//    does not limit it.
//  - With inertia the content keeps moving after a drag, slowing by decelerationRate per
//    second; velocity is readable and settable.
//  - normalizedPosition is (0, 0) at the bottom left and (1, 1) at the top right of the
//    scrollable range; onValueChanged gets it whenever the content moved (checked after
//    LateUpdate).
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    // editor values
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;   // none: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    UIEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return state_->velocity; }
    void set_velocity(const Vector2& v) { state_->velocity = v; }
    void StopMovement() { state_->velocity = Vector2::zero; }

    Vector2 normalizedPosition() const;
    void set_normalizedPosition(const Vector2& v);
    float horizontalNormalizedPosition() const;
    void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const;
    void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* viewRect() const;
    void UpdateBounds() const;
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    float NormalizedOnAxis(int axis) const;
    void UpdatePrevData();

    struct State {
        Vector2 velocity;
        bool dragging = false;
        bool scrolling = false;
        Vector2 pointerStart;
        Vector2 contentStart;
        Vector2 prevPosition;
        Bounds prevContentBounds;
        Bounds prevViewBounds;
        bool hasPrev = false;
        Bounds viewBounds;
        Bounds contentBounds;
    };
    mutable NotCopied<State> state_;
};

} // namespace platform
