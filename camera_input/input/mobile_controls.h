#pragma once
#include <memory>
#include <string>
#include <vector>

#include "camera_input/touch/touch_controls.h"
#include "core/game.h"

namespace game {

// The host of the touch layouts drawn over the game on a device: it tracks the first two
// fingers, runs its touch controls each frame, draws them in the immediate-mode GUI and
// answers the input presets' questions. The input manager creates it under the camera root
// on a device; it holds no controls until a layout is loaded or built.
class MobileControls : public Behaviour {
    COMPONENT(MobileControls)
public:
    enum class Layout { Empty = 0, FPS = 1, Orbit = 2, RPG = 3, RTS = 4, ThirdPerson = 5 };
    enum class ControlPriority { Pan = 0, ZoomRotate = 1 };
    static constexpr const char* LayoutFolder = "Config/MobileLayouts/";

    MobileControls() = default;
    MobileControls(const MobileControls& other);

    // editor values
    ControlPriority controlPriority = ControlPriority::Pan;
    int LeftPanelIndex = -1;
    int RightPanelIndex = -1;

    // state
    bool isPanning = false;
    std::unique_ptr<mobile::TouchProcessor> touchProcessor;

    static MobileControls* instance() { return instance_.get(); }

    // lifecycle
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnGUI() override;

    // queries of the presets
    float GetAxis(const std::string& key);
    bool GetButton(const std::string& key);
    bool GetButtonDown(const std::string& key);
    bool GetButtonUp(const std::string& key);
    float GetZoom(const std::string& key);
    float GetRotation(const std::string& key);
    Vector2 GetPan(const std::string& key);

    // The first control answering to the name; none when no control does.
    mobile::BaseControl* TryGetControl(const std::string& key);
    std::vector<mobile::BaseControl*> Controls();

    // layouts
    // Reads "Config/MobileLayouts/" + name + "Layout" and builds its controls; false (with a
    // warning, the controls unchanged) for a missing or unreadable layout.
    bool LoadLayout(Layout layout);
    // The controls as layout text, under "0", "1", ... in component order.
    std::string Serialize();
    // Replaces every control with those of the text; false (controls unchanged) when the
    // text is not a layout.
    bool DeserializeText(const std::string& text);
    void Deserialize(const std::map<std::string, mobile::ControlData>& layout);

    mobile::BaseControl* CreateMasterControl(const std::string& axis0, const std::string& axis1,
                                             mobile::ControlType type, mobile::ControlSide side);
    void RemoveMasterControl(mobile::ControlSide side);
    mobile::Button* CreateButton(const std::string& key);
    mobile::Zoom* CreateZoom(const std::string& key);
    mobile::Rotate* CreateRotation(const std::string& key);
    mobile::Pan* CreatePan(const std::string& key);
    void RemoveControl(mobile::BaseControl* control);
    static void DuplicateButtonValues(mobile::Button& target, const mobile::Button& source);
    static void DuplicateBasicValues(mobile::BaseControl& target, const mobile::BaseControl& source);

    static std::string LayoutName(Layout layout);

private:
    void EnsureInitialised();
    void RemoveAllControls();
    mobile::BaseControl* AddControl(mobile::ControlType type);

    static inline Ref<MobileControls> instance_;
};

} // namespace game
