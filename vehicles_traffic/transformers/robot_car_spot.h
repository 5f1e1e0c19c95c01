#pragma once
#include "core/game.h"
#include "core/updates/slow_update_proc.h"

namespace game {

class DrivableVehicle;

// A place in the city where a robot car waits for the hero. Twice a second it looks for him:
// once he is within TriggerDistance (heights ignored) and the spot's sector is active, the
// traffic manager puts a robot car on
// the road here, facing the spot's forward, as its traffic would (a robot-car slot, the
// Transformer faction, the chase that ends with the car turning into a robot beside him). The
// manager's robot-car maximum and cooldown hold here too, and the spot waits RespawnTime after
// each car, and until its last car has left the road, before it puts another.
class RobotCarSpot : public Behaviour {
    COMPONENT(RobotCarSpot)
public:
    static constexpr float CheckPeriod = 0.5f;

    // editor values
    Ref<DrivableVehicle> RobotCarPrefab;   // the robot car template put here
    float TriggerDistance = 40.0f;
    float RespawnTime = 60.0f;

    // lifecycle
    void Awake() override;
    void FixedUpdate() override;

    // The car this spot put on the road last, while it is still out; none otherwise.
    DrivableVehicle* CurrentCar() const;

private:
    void Check();

    SlowUpdateProc slowUpdateProc_;
    Ref<DrivableVehicle> car_;
    float lastSpawnTime_ = -1.0e9f;
};

} // namespace game
