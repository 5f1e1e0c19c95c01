#pragma once
#include <vector>

#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

class HelicopterController;

// A helicopter. Its blades spin up while the hero sits in the cockpit (the controller speeds
// them) and wind down by themselves once nobody drives; the body's drag follows the blade
// speed, so a helicopter with still blades falls like a stone and one at full speed hovers.
// While driven it carries its gun controller, taken from the pool by GunController.
class DrivableHelicopter : public DrivableVehicle {
    COMPONENT(DrivableHelicopter)
public:
    // editor values
    Ref<GameObject> GunController;                 // the gun controller's template
    Ref<GameObject> MinigunPoint;
    std::vector<Ref<GameObject>> RocketsPoints;
    Ref<GameObject> BigBlade;
    Ref<GameObject> SmallBlade;
    Ref<GameObject> AdditionalObstacles;           // extra navigation obstacles, shown with the obstacle
    float RigidbodyMaxDrag = 1.0f;

    // state
    float bladesRotateSpeed = 0.0f;
    Ref<GameObject> gunControllerLocal;
    Ref<AudioSource> bladesAudioSource;
    float maxBladeRotateSpeed = 20.0f;             // the controller template's MaxBladesRotateSpeed

    // The water layer's number, looked up once by name.
    static inline int waterLayerNumber = -1;

    VehicleType GetVehicleType() const override { return VehicleType::Copter; }
    // The attached helicopter controller's ground flag; true without one.
    bool IsGrounded() const;
    // The helicopter controller under it while driven, or none.
    HelicopterController* Controller() const;

    void Awake() override;
    void Init() override;
    void Drive(Player* newDriver) override;
    void GetOut() override;
    bool AddObstacle() override;
    void RemoveObstacle() override;
    void FixedUpdate() override;

private:
    void ReturnGunController();
};

} // namespace game
