#pragma once
#include <vector>

#include "platform/object/object.h"
#include "platform/ui/not_copied.h"
#include "platform/ui/ui_behaviour.h"

namespace platform {

class Toggle;

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff). When enabled
// and at Start it repairs its state: the first toggle is switched on if none is and
// switching off is not allowed; of several on, only the first stays on.
class ToggleGroup : public UIBehaviour {
    COMPONENT(ToggleGroup)
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    void EnsureValidState();
    std::vector<Toggle*> toggles() const;

    void OnEnable() override { EnsureValidState(); }
    void Start() override { EnsureValidState(); }

private:
    NotCopied<std::vector<Ref<Toggle>>> toggles_;
};

} // namespace platform
