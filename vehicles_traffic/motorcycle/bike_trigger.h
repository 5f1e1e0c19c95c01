#pragma once
#include "core/game.h"
#include "core/pool/i_initable.h"

namespace game {

class VehicleController;

// A trigger volume around a two-wheeler's rider: anything solid it touches while the hero
// rides (not the hero himself, not another sensor) throws the rider off through the
// controller's DropFrom.
class BikeTrigger : public Behaviour, public IInitable {
    COMPONENT(BikeTrigger)
public:
    // The "CollisionSensor" layer, looked up when the first trigger wakes; -1 until then.
    static inline int collisionSensorLayer = -1;

    Ref<VehicleController> controller;

    void SetController(VehicleController* value) { controller = value; }
    // Takes the vehicle two levels up and its current controller.
    void Init() override;
    void DeInit() override { controller = nullptr; }

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
};

} // namespace game
