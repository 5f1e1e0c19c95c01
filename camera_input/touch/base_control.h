#pragma once
#include <map>
#include <string>

#include "camera_input/input/input_type.h"
#include "camera_input/touch/sim_touch.h"
#include "core/game.h"

namespace game::mobile {

enum class ControlType { None = 0, Stick = 1, CameraPanel = 2, Button = 3, Zoom = 4, Rotate = 5, Pan = 6 };
enum class ControlSide { Left = 0, Right = 1, Arbitrary = 2 };

// The saved form of one control: its keys with their values, as the layout text holds them.
using ControlData = std::map<std::string, Box>;

// Reads of a control's keys that tolerate a missing key or a value of another kind (the
// default is kept) and numbers of any width.
float ReadFloat(const ControlData& data, const std::string& key, float fallback);
int ReadInt(const ControlData& data, const std::string& key, int fallback);
bool ReadBool(const ControlData& data, const std::string& key, bool fallback);
std::string ReadString(const ControlData& data, const std::string& key, const std::string& fallback);

// A touch control drawn by the touch-layout host: a rectangle in fractions of the screen that
// answers to one or two input names. A touched control switches its input group of the input
// table off and back on when released.
class BaseControl : public Behaviour {
    COMPONENT(BaseControl)
public:
    Vector2 Position;   // fractions of the screen, from its top left
    Vector2 Size;
    bool PreserveTextureRatio = true;
    ControlSide Side = ControlSide::Left;
    int DisableInputGroup = static_cast<int>(InputGroup::None);
    int TouchIndex = -1;
    int TouchIndexAux = -1;
    std::string InputKey0;
    std::string InputKey1;
    bool HideGUI = false;
    int Priority = 1;
    float OperationTimer = 0.0f;
    bool Active = false;
    bool Operating = false;
    int Operations = 0;
    TouchProcessor* touchProcessor = nullptr;   // owned by the host, which outlives its controls

    virtual ControlType Type() const = 0;
    virtual void Init(TouchProcessor* processor);
    virtual ControlData SerializeJSON() const;
    virtual void DeserializeJSON(const ControlData& data);
    virtual void GameUpdate() {}
    virtual void Draw() {}
    virtual Vector2 GetInputAxis() const { return Vector2::zero; }
    virtual bool AbortUpdateOtherControls() const { return false; }
    virtual void DetectTouches() {}
    virtual void OnTouchDown();
    virtual void OnTouchUp();

    // The control's rectangle in screen pixels, from the top left.
    Rect ScreenRect() const;
    // A touch position (pixels from the bottom) flipped to the top-left origin.
    static Vector2 FromBottom(const Vector2& position);
    bool ContainsTouch(const Vector2& touchPosition) const;
    // The touch is on the control's half of the screen (anywhere for Arbitrary).
    bool OnSide(const Vector2& touchPosition) const;

protected:
    // The index of the first touch that started this frame and passes accept; -1 when none.
    template <class F>
    int FindStartingTouch(F accept) const {
        if (!touchProcessor) return -1;
        for (int i = 0; i < 2; ++i) {
            const SimTouch& touch = touchProcessor->touches[static_cast<std::size_t>(i)];
            if (touch.Status == TouchStatus::Start && accept(touch)) return i;
        }
        return -1;
    }
    const SimTouch* TouchAt(int index) const;
};

} // namespace game::mobile
