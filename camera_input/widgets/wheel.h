#pragma once
#include <memory>
#include <string>

#include "core/game.h"

namespace game {

// The steering wheel: dragging around its centre turns it (at most 540 degrees either
// way) and sets the axis to angle / 540; released, it turns back toward 0.
class Wheel : public UIBehaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
    COMPONENT(Wheel)
public:
    // editor values
    Ref<GameObject> WheelImage;
    float MaxMinRotationAngle = 540.0f;
    float WheelMoveSmoothness = 1.0f;
    std::string horizontalAxisName = "Horizontal";

    // state
    Vector3 _startPos;
    Vector3 _wheelStartPos;
    Vector3 _tempWheelPos;
    float _wheelRadius = 0.0f;
    bool _isSteering = false;
    float _currWheelAngle = 0.0f;   // degrees, counter-clockwise on screen
    float _angleOld = 0.0f;
    float _angleNew = 0.0f;
    Ref<RectTransform> wheelTransform;

    // lifecycle
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

    // pointer events
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    // World units per local unit of a rect transform, measured by moving it.
    static float ScaleRatio(RectTransform& rect);

    float axisValue() const;

private:
    void Steer(const Vector3& touch);
    void WriteAxis();
    NotCopied<std::shared_ptr<CrossPlatformInputManager::VirtualAxis>> axis_;
};

} // namespace game
