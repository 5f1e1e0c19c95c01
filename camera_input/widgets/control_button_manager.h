#pragma once
#include <memory>
#include <string>

#include "core/game.h"

namespace game {

// An axis that interface events set (pedals, lean and radio buttons bound in the scene).
// Registered while enabled.
class ControlButtonManager : public Behaviour {
    COMPONENT(ControlButtonManager)
public:
    std::string AxisName = "Vertical";

    void OnEnable() override;
    void OnDisable() override;
    // Sets the axis (called by name from interface events).
    void SetAxis(float value);

    CrossPlatformInputManager::VirtualAxis* VirtualAxis() const { return axis_->get(); }

private:
    NotCopied<std::shared_ptr<CrossPlatformInputManager::VirtualAxis>> axis_;
};

} // namespace game
