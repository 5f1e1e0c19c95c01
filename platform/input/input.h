#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/input/key_code.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
enum class TouchType { Direct, Indirect, Stylus };

// One finger on the screen this frame. Positions are screen pixels from the bottom left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;
    Vector2 deltaPosition;      // moved since the previous frame
    float deltaTime = 0.0f;     // unscaled time since the previous frame
    int tapCount = 1;           // taps in quick succession at about the same place
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
    float pressure = 1.0f;
    float maximumPossiblePressure = 1.0f;
    float radius = 0.0f;
    float radiusVariance = 0.0f;
};

enum class CursorLockMode { None, Locked, Confined };

// The mouse cursor's state as game code sets it (nothing is shown; a locked cursor does not
// change how the mouse is fed). Reset with Input.
struct Cursor {
    static inline CursorLockMode lockState = CursorLockMode::None;
    static inline bool visible = true;
};

// One entry of the input settings. Several entries may share a name; the axis then reads
// the entry with the largest deflection and the button is held when any entry's is.
struct InputAxis {
    enum class Kind { KeyOrMouseButton, MouseMovement };
    std::string name;
    Kind kind = Kind::KeyOrMouseButton;
    KeyCode negativeButton = KeyCode::None;
    KeyCode positiveButton = KeyCode::None;
    KeyCode altNegativeButton = KeyCode::None;
    KeyCode altPositiveButton = KeyCode::None;
    float gravity = 3.0f;        // units per second back to 0 when nothing is held
    float dead = 0.001f;         // smaller values read as 0
    float sensitivity = 3.0f;    // units per second towards the target (keys); scale (mouse)
    bool snap = true;            // pressing the opposite direction jumps to 0 first
    bool invert = false;
    int axis = 0;                // MouseMovement: 0 = x, 1 = y, 2 = scroll wheel
};

// This frame's touches, mouse, keys and the axes of the input settings.
//
// A driver (the app's script, a test) feeds it with PressKey, BeginTouch, SetMousePosition
// and so on; what is fed between frames (or during one) takes effect at the start of the
// next frame, when the input is latched. "Down" and "up" hold for exactly the frame in which
// the change was latched. A key pressed and released before the same frame start is held
// (and down) in that frame and up in the next, so a quick tap is never lost; touches work
// the same way (Began in one frame, Ended in the next).
//
// The default settings have "Horizontal" (arrows, A/D) and "Vertical" (arrows, W/S) with
// gravity 3, sensitivity 3 and snap, smoothed in unscaled time; "Mouse X", "Mouse Y" (mouse
// motion in pixels times 0.1) and "Mouse ScrollWheel" (wheel times 0.1); the buttons
// "Fire1" (left ctrl, mouse 0), "Fire2" (left alt, mouse 1), "Fire3" (left shift, mouse 2),
// "Jump" (space), "Submit" (return, keypad enter) and "Cancel" (escape). Reading an axis or
// button that is not configured fails with "Input Axis NAME is not setup." (as in the engine
// family); HasAxis tells first.
//
// With simulateMouseWithTouches (the default) the first touch also moves the mouse position
// and holds mouse button 0. A mouse is "present" once the driver has used it.
class Input {
public:
    // touches
    static int touchCount();
    static Touch GetTouch(int index);   // fails with "Index out of bounds." outside 0..touchCount-1
    static const std::vector<Touch>& touches();
    static bool touchSupported() { return true; }
    static inline bool multiTouchEnabled = true;        // off: only the first finger is reported
    static inline bool simulateMouseWithTouches = true;

    // mouse
    static bool mousePresent();
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // keys (mouse buttons are keys Mouse0..Mouse6 too)
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By input-settings name ("space", "left shift", "[0]"); an unknown name fails with
    // "Input Key named: NAME is unknown".
    static bool GetKey(const std::string& name);
    static bool GetKeyDown(const std::string& name);
    static bool GetKeyUp(const std::string& name);
    static bool anyKey();
    static bool anyKeyDown();
    static const std::string& inputString();   // text typed this frame

    // axes and buttons of the input settings
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    static bool HasAxis(const std::string& name);
    static void ConfigureAxis(const InputAxis& axis);   // adds an entry
    static void RemoveAxis(const std::string& name);    // every entry of that name
    static void ResetAxisConfiguration();               // back to the defaults
    static void ResetInputAxes();                       // smoothed values to 0 at once

    // ---- feeding: the driver's side ----
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    static void TapKey(KeyCode key) {   // down in the next frame, up in the one after
        PressKey(key);
        ReleaseKey(key);
    }
    static void TypeText(const std::string& text);
    static void SetMousePosition(const Vector2& position);
    static void PressMouseButton(int button) { PressKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)); }
    static void ReleaseMouseButton(int button) { ReleaseKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)); }
    static void ScrollMouse(const Vector2& delta);
    // A finger goes down, moves, lifts or is cancelled. A finger id already down is refused
    // with a warning.
    static void BeginTouch(int fingerId, const Vector2& position);
    static void MoveTouch(int fingerId, const Vector2& position);
    static void EndTouch(int fingerId);
    static void CancelTouch(int fingerId);
    static bool IsFingerDown(int fingerId);   // as fed (not yet latched)
    static int FreeFingerId();                 // the lowest id not down
    // Called at the start of every frame, before the input is latched: the place for a
    // driver that feeds input frame by frame. Empty to remove.
    static void SetDriver(std::function<void()> driver);

    // Everything back to nothing held, no touches, default settings (the engine's reset).
    static void Reset();
    // Latches what was fed: called by the engine at the start of every frame.
    static void Latch();
    // Registers the input module with the engine (done by every call above).
    static void EnsureModule();
};

} // namespace platform
