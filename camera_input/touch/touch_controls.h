#pragma once
#include <string>

#include "camera_input/input/input_filter.h"
#include "camera_input/touch/base_control.h"

namespace game::mobile {

// A touch button: Begin in the frame it is pressed, Pressed while held, End in the frame it
// is released, None afterwards. A toggle flips on each press.
class Button : public BaseControl {
    COMPONENT(Button)
public:
    enum class ButtonState { Pressed = 0, Begin = 1, End = 2, None = 3 };

    bool Toggle = false;
    bool HoldDrag = false;
    bool InvalidateOnDrag = false;
    float HoldTimeout = 0.3f;
    std::string TextureDefault;
    std::string TexturePressed;
    ButtonState State = ButtonState::None;
    bool pressed = false;
    Vector2 startTouch;

    ControlType Type() const override { return ControlType::Button; }
    ControlData SerializeJSON() const override;
    void DeserializeJSON(const ControlData& data) override;
    void GameUpdate() override;
    void Draw() override;

private:
    void Release(ButtonState endState);
    float heldFor_ = 0.0f;
};

// The master stick of one side: the finger's offset from where it went down, with a response
// that grows with the square of the offset and reaches ±1 per axis.
class Stick : public BaseControl {
    COMPONENT(Stick)
public:
    float CircleSize = 160.0f;
    float HitSize = 32.0f;
    float Sensitivity = 1.0f;
    std::string MoveControlsCircle;
    std::string MoveControlsHit;
    bool pressed = false;
    Vector2 input;

    ControlType Type() const override { return ControlType::Stick; }
    ControlData SerializeJSON() const override;
    void DeserializeJSON(const ControlData& data) override;
    void GameUpdate() override;
    void Draw() override;
    Vector2 GetInputAxis() const override { return input; }

    // The stick's value for a finger offset (pixels).
    Vector2 Response(Vector2 offset) const;

private:
    Vector2 downAt_;
};

// The master camera panel of one side: the finger's motion of this frame, filtered.
class CameraPanel : public BaseControl {
    COMPONENT(CameraPanel)
public:
    Vector2 Sensitivity{0.5f, 0.5f};
    InputFilter cameraFilter{10, 0.5f};
    Vector2 input;

    ControlType Type() const override { return ControlType::CameraPanel; }
    ControlData SerializeJSON() const override;
    void DeserializeJSON(const ControlData& data) override;
    void GameUpdate() override;
    Vector2 GetInputAxis() const override { return input; }
};

// Two fingers pinching inside the rectangle: the change of their distance.
class Zoom : public BaseControl {
    COMPONENT(Zoom)
public:
    float ZoomDelta = 0.0f;
    float Sensitivity = 1.0f;
    bool ReverseZoom = false;
    float lastDistance = 0.0f;

    ControlType Type() const override { return ControlType::Zoom; }
    ControlData SerializeJSON() const override;
    void DeserializeJSON(const ControlData& data) override;
    void GameUpdate() override;
    void Draw() override;
};

// Two fingers turning inside the rectangle: the change of the angle between them.
class Rotate : public BaseControl {
    COMPONENT(Rotate)
public:
    float RotateAngle = 0.0f;
    float Sensitivity = 1.0f;
    Vector2 lastVector;

    ControlType Type() const override { return ControlType::Rotate; }
    ControlData SerializeJSON() const override;
    void DeserializeJSON(const ControlData& data) override;
    void GameUpdate() override;
    void Draw() override;
};

// One or two fingers dragging: the pan position; two fingers pan only while they move the
// same way.
class Pan : public BaseControl {
    COMPONENT(Pan)
public:
    Vector2 PanPosition;
    float Sensitivity = 1.0f;
    bool DoublePan = true;
    Vector2 offset;
    Vector2 start0;
    Vector2 start1;
    float negTimeout = 0.0f;

    ControlType Type() const override { return ControlType::Pan; }
    ControlData SerializeJSON() const override;
    void DeserializeJSON(const ControlData& data) override;
    void GameUpdate() override;
    void Draw() override;

private:
    float decay_ = 0.0f;
};

} // namespace game::mobile
