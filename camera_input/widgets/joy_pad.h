#pragma once
#include <memory>
#include <string>

#include "core/game.h"

namespace game {

// The aim stick. While a finger holds it, the knob follows the finger and drags the ring
// behind it; the axes carry the finger's motion (by the control style) and, while the
// finger rests, the knob's deflection from the ring. It registers its axes while enabled.
class JoyPad : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler {
    COMPONENT(JoyPad)
public:
    enum class AxisOption { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };
    enum class ControlStyle { Absolute = 0, Relative = 1, Swipe = 2, Look = 3 };

    // editor values
    int MovementRange = 100;             // the stick's travel in pixels
    Ref<GameObject> Thumb;               // the knob
    Ref<GameObject> Base;                // the ring
    AxisOption AxesToUse = AxisOption::Both;
    std::string HorizontalAxisName = "Horizontal";
    std::string VerticalAxisName = "Vertical";
    ControlStyle PadControlStyle = ControlStyle::Swipe;
    bool UseJoy = true;                  // a value from the knob's deflection
    float JoySensitivity = 1.0f;
    float JoySensitivityLimit = 0.0f;    // dead zone, as a fraction of MovementRange
    float Multipler = 1.0f;
    bool UsePad = true;                  // a value from the finger's motion

    // state
    bool useX = false;
    bool useY = false;
    Ref<Transform> thumbTransform;
    Ref<Transform> baseTransform;
    Ref<RectTransform> thumbRectTransform;
    Ref<RectTransform> baseRectTransform;
    Vector3 onDownPosition;
    Vector3 pointerDelta;
    Vector3 previousTouchPos;
    Vector3 thumbStartPosition;
    Vector3 baseStartPosition;
    bool dragging = false;
    int id = -1;
    float maxScreenSide = 0.0f;

    // lifecycle
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationFocus(bool) override { ResetJoyPad(); }

    // pointer events
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    // Knob and ring back at rest, no finger followed, both axes 0.
    void ResetJoyPad();
    // The set-up of waking, then the knob back at rest.
    void ResetJoypadPosition();

    // 0 below the dead zone maxVal * minLimit, rising linearly to +-maxVal at |subject| =
    // maxVal and staying there; 0 unless 0 <= minLimit < 1 and maxVal > 0.
    static float ClampTwoSided(float subject, float maxVal, float minLimit);
    // The knob's deflection as -1..1 per axis, with the dead zone.
    Vector3 GetJoyValue(const Vector3& localThumbPos) const;

    // The axis values last written (0 when the axis is not used).
    float horizontal() const;
    float vertical() const;

private:
    void SetUp();
    void WriteAxes(const Vector3& value);
    struct Axes {
        std::shared_ptr<CrossPlatformInputManager::VirtualAxis> horizontal;
        std::shared_ptr<CrossPlatformInputManager::VirtualAxis> vertical;
    };
    NotCopied<Axes> axes_;
};

} // namespace game
