#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vector3.h"

namespace platform {

// The registry of named virtual axes and buttons: on-screen widgets register a name while
// they are enabled and set it from pointer events; game code reads it by name.
//
//  - Registering a name that is already registered is reported with an error ("There is
//    already a virtual axis named NAME registered.") and keeps the first registration.
//  - Setting (SetAxis, SetButtonDown...) a name nothing registered creates a registry-owned
//    entry, as the engine family's mobile input does; a widget registering that name later
//    takes it over without an error.
//  - GetAxis / GetButton of a name nothing registered fall back to the input settings
//    (Input::GetAxis, Input::GetButton) when that name is configured there, else read 0 /
//    not held. GetVirtualOnlyAxis never falls back.
//  - Button edges follow the frame counter: GetButtonDown is true throughout the frame after
//    the one in which the button was pressed (a press between frames counts for the frame
//    just finished), once; GetButtonUp likewise for the release.
class CrossPlatformInputManager {
public:
    class VirtualAxis {
    public:
        explicit VirtualAxis(std::string name, bool matchToInputSettings = true);
        const std::string& name() const { return name_; }
        bool matchWithInputManager() const { return matchWithInputManager_; }
        // Unregisters this axis (only if it is the one registered under its name).
        void Remove();
        void Update(float value) { value_ = value; }
        float GetValue() const { return value_; }
        float GetValueRaw() const { return value_; }

    private:
        std::string name_;
        float value_ = 0.0f;
        bool matchWithInputManager_ = true;
    };

    class VirtualButton {
    public:
        explicit VirtualButton(std::string name, bool matchToInputSettings = true);
        const std::string& name() const { return name_; }
        bool matchWithInputManager() const { return matchWithInputManager_; }
        void Pressed();    // ignored while already held
        void Released();
        void Remove();
        bool GetButton() const { return pressed_; }
        bool GetButtonDown() const;
        bool GetButtonUp() const;

    private:
        std::string name_;
        int lastPressedFrame_ = -5;
        int releasedFrame_ = -5;
        bool pressed_ = false;
        bool matchWithInputManager_ = true;
    };

    // registration (false when the name is taken)
    static bool RegisterVirtualAxis(std::shared_ptr<VirtualAxis> axis);
    static bool RegisterVirtualButton(std::shared_ptr<VirtualButton> button);
    static void UnRegisterVirtualAxis(const std::string& name);
    static void UnRegisterVirtualButton(const std::string& name);
    static std::shared_ptr<VirtualAxis> VirtualAxisReference(const std::string& name);
    static std::shared_ptr<VirtualButton> VirtualButtonReference(const std::string& name);
    static bool AxisExists(const std::string& name);
    static bool ButtonExists(const std::string& name);

    // reading
    static float GetAxis(const std::string& name, bool raw = false);
    static float GetAxisRaw(const std::string& name) { return GetAxis(name, true); }
    static float GetVirtualOnlyAxis(const std::string& name, bool raw = false);
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);

    // writing
    static void SetButtonDown(const std::string& name);
    static void SetButtonUp(const std::string& name);
    static void SetAxisPositive(const std::string& name) { SetAxis(name, 1.0f); }
    static void SetAxisNegative(const std::string& name) { SetAxis(name, -1.0f); }
    static void SetAxisZero(const std::string& name) { SetAxis(name, 0.0f); }
    static void SetAxis(const std::string& name, float value);

    // The virtual mouse position (set by widgets that stand in for a mouse).
    static Vector3 mousePosition();
    static void SetVirtualMousePositionX(float x);
    static void SetVirtualMousePositionY(float y);
    static void SetVirtualMousePositionZ(float z);

    // For tests and tools: the registered names, in registration order.
    static std::vector<std::string> AxisNames();
    static std::vector<std::string> ButtonNames();
    // Forgets every registration (the engine's reset).
    static void Reset();
};

} // namespace platform
