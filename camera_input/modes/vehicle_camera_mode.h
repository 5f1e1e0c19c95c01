#pragma once
#include "camera_input/modes/fly_camera_mode.h"

namespace game {

// The camera while the hero drives: the fly camera's design with the default pitch in
// place of the flight's pitch and a follow spring that trails the vehicle, on the CarConfig
// sets of its object ("Default", "Bike", "Tank", "Helicopter").
class VehicleCameraMode : public FlyCameraMode {
    COMPONENT(VehicleCameraMode)
public:
    Type ModeType() const override { return Type::ThirdPersonVehicle; }
    void GameUpdate() override;
    void FixedStepUpdate() override;

protected:
    void TakeModeConfig() override;
    float HeldPitch() const override;
    bool RecordsLastTargetPosPerFrame() const override { return false; }
};

} // namespace game
