#pragma once
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

class BikeTrigger;

// A bicycle, pedalled by its rider. It takes no collision damage: a hard impact only throws
// the riding hero off. The rider trigger is on while the hero rides.
class DrivableBike : public DrivableVehicle {
    COMPONENT(DrivableBike)
public:
    // editor values
    Ref<Transform> metarig;            // the bike's rider rig
    Ref<Transform> DriverStatPoint;
    Ref<game::BikeTrigger> BikeTrigger;
    Ref<Animator> animator;            // on the bike's root

    VehicleType GetVehicleType() const override { return VehicleType::Bicycle; }
    bool IsControlsPlayerAnimations() const override { return true; }
    bool HasExitAnimation() const override { return false; }
    bool HasEnterAnimation() const override { return false; }
    void Init() override {}
    void Drive(Player* newDriver) override;
    void GetOut() override;
    void OnCollisionEnter(const Collision& c) override;
    void Awake() override;
};

} // namespace game
