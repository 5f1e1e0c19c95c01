#pragma once
// The driver of a police car chasing the hero. A pooled object that sits in the car spawned by
// the traffic manager: it pushes the car's body with forces towards the hero (on the
// navigation agent's path beyond NavigatorToUseDistance, straight at a point ahead of him
// nearer), reads five box sensors (CollisionTrigger) to slow down and steer round what is in
// front, reverses out when it has been stuck for StackTimeToAction seconds, and, when the hero
// stands still near it, brakes and lets its officer out (DropPassangers) to go on on foot.
//
// Police-car slots: the traffic manager counts a slot for every police car it spawns and frees
// it when the autopilot goes back to the pool, unless the officer got out or died. An officer
// who got out alive frees it when his NPC goes back to the pool; a driver already dead when the
// car stopped frees it at once. A car nobody can leave keeps its slot until it returns.
#include <map>
#include <memory>

#include "core/game.h"
#include "core/updates/slow_update_proc.h"

namespace game {

class CollisionTrigger;
class DrivableVehicle;
class HitEntity;

class Autopilot : public Behaviour {
    COMPONENT(Autopilot)
public:
    enum class Sensor { Front = 0, Right = 1, Left = 2, RightBlocking = 3, LeftBlocking = 4 };

    static constexpr const char* WaterAreaName = "Water";
    static constexpr float SteerMaxAngle = 60.0f;
    static constexpr float RotateForce = 10000.0f;
    static constexpr float PullForce = 300000.0f;
    static constexpr float EngineTorque = 10000.0f;
    static constexpr float BrakeTorque = 10.0f;
    static constexpr float OnBrakeForceMultiplier = 3.0f;
    static constexpr float StabilizationForce = 1000000.0f;
    static constexpr float CheckDistance = 10.0f;
    static constexpr float SpeedLimit = 100.0f;
    static constexpr float SpeedAccuracy = 5.0f;
    static constexpr float CheckChaseDistance = 2.0f;
    static constexpr float NavigatorToUseDistance = 30.0f;
    static constexpr float TargetForwardShift = 5.0f;
    static constexpr float StackVelocity = 3.0f;
    static constexpr float StackTimeToAction = 3.0f;
    static constexpr float OneWayTime = 1.0f;
    static constexpr float MaxTargetVelocityToDrop = 5.0f;
    static constexpr float ExitBlockedCheckFreq = 2.0f;
    static constexpr float SlowUpdatePeriod = 0.5f;
    static constexpr float PathSampleDistance = 50.0f;

    Autopilot() = default;
    Autopilot(const Autopilot& other);

    // editor values
    Ref<GameObject> Triggers;                 // parent of the sensor triggers
    Ref<NavMeshAgent> agent;                  // the navigator, a child of the autopilot
    int DropPassengersBlockingLayer = 0;      // what blocks the driver's door
    float MaxDistanceToDrop = 20.0f;          // horizontal distance to the hero for getting out
    Ref<AudioSource> engineAudioSource;

    // run-time state
    bool isWorking = false;
    bool DriverWasKilled = false;   // the officer died in or by the car
    bool DriverExit = false;        // the officer got out alive
    Ref<Rigidbody> RootBody;
    Ref<Rigidbody> target;
    int waterMask = 0;
    Ref<DrivableVehicle> drivableVehicle;
    std::vector<Ref<WheelCollider>> wheels;
    std::vector<Ref<WheelCollider>> steeringWheels;
    Ref<HitEntity> instanceDriver;
    float speed = 0.0f;             // along the car's forward axis, m/s
    float cruiseVel = 20.0f;        // km/h
    bool frontS = false, leftS = false, leftBlockS = false, rightS = false, rightBlockS = false;
    float stackTimer = 0.0f;
    bool isStacked = false;
    int stackSteerSign = 0;
    float exitBlockTime = 0.0f;
    float lastTimeSetDestination = -1e9f;
    std::map<Sensor, Ref<BoxCollider>> sensors;

    // lifecycle
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

    // Starts chasing with the given car body (the traffic manager, right after spawning).
    void InitChase(Rigidbody* vehicleBody);
    // Stops (its return to the pool).
    void DeInit();
    // Stops the car and lets the officer out to go on on foot.
    virtual void DropPassangers();
    // The officer who got out died.
    virtual void DropedCopKillEvent();
    // Stops watching for the death of an officer who got out.
    virtual void ChangeDropedCopKillEvent();
    // A collider staying in one of the sensors (called by its CollisionTrigger).
    void OnSensorStay(Collider& otherCollider, Sensor sensor);
    // Asks the navigator for a path to `point` unless the last request was less than
    // `timeOut` seconds ago.
    void SetDestination(const Vector3& point, float timeOut);

    // The throttle for the wanted speed (km/h) after the sensors; adjusts the steer.
    float ProceedSensors(float steer, float shouldBeSpeed, float& resultSteer);
    // The stuck manoeuvre: reverses with opposite steering, then forward.
    void ProceedStack(float& throttle, float& steer);

private:
    void ChaseStep(float dt);
    void Drown();
    void ApplyThrottle(float throttle, float dt);
    void ApplySteer(float steer, float dt);
    void BrakeAll(float torque);
    void LayoutSensors();
    Rigidbody* ChaseTarget() const;
    bool PathEndsInWater() const;
    void OnDroppedCopReturned(GameObject* npc);

    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
    EventToken dropedCopToken_;
    Ref<HitEntity> watchedCop_;
    bool takenByHeroLogged_ = false;
};

} // namespace game
