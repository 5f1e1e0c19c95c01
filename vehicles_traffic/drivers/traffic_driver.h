#pragma once
// The invisible driver of a civilian traffic car: it follows car lanes of the road graph from
// point to point at a cruise speed capped by the points' speed limits, stops for obstacles and
// traffic-light barriers, hoots while blocked, and removes its car once the car has left the
// active sectors unseen. Far from the hero and the camera it drives cheaply: the car's object is
// switched off and its simple model is moved along the lane (simple mode); near them the car's
// body is driven with forces (physics mode), for at least PhysicsHoldTime after each switch.
#include <memory>

#include "core/game.h"
#include "core/updates/slow_update_proc.h"

namespace game {

class DrivableVehicle;
class DummyDriver;
class RoadPoint;
class TrafficLight;

class TrafficDriver : public Behaviour {
    COMPONENT(TrafficDriver)
public:
    static constexpr float ReturnToLineSpeed = 3.0f;
    static constexpr float LineFollowAccuracy = 0.1f;
    static constexpr float SpeedAccuracy = 0.1f;
    static constexpr float MinSpeedValue = 0.02f;
    static constexpr float StayTimeout = 0.5f;
    static constexpr float CollideTriggerSpeedCoef = 1.2f;
    static constexpr float MinTriggerSize = 2.0f;
    static constexpr float KlaxonTimeoutMax = 15.0f;
    static constexpr float KlaxonTimeoutMin = 3.0f;
    static constexpr float SpeedLimitDistance = 30.0f;
    static constexpr float SpeedLimit = 100.0f;
    static constexpr float OnBrakeForceMultiplier = 3.0f;
    static constexpr float AccelerationImitationRate = 0.8f;
    static constexpr float MinPitch = 0.35f;
    static constexpr float MaxPitch = 1.1f;
    static constexpr const char* PseudoObstaclesLayerName = "TrafficPseudoObstacles";
    static constexpr float PhysicsHoldTime = 3.0f;
    static constexpr float DespawnGrace = 2.0f;
    static constexpr float NextLaneDistance = 3.0f;
    static constexpr float CalculateStartSpeedTime = 1.0f;

    // The layer of the traffic lights' barriers; -1 until the first driver wakes.
    static inline int PseudoObstacleLayerNumber = -1;

    // editor values
    Ref<AudioSource> EngineAudioSource;
    float dT = 0.1f;                    // physics driving period
    float RoadCheckTime = 0.2f;         // obstacle check period
    bool DebugLog = false;

    TrafficDriver() = default;
    TrafficDriver(const TrafficDriver& other);

    // Starts driving a freshly spawned car on lane `line` of the edge from `from` to `to`.
    void Init(Rigidbody* rb, Transform* initialPoint, std::shared_ptr<RoadPoint> from, std::shared_ptr<RoadPoint> to,
              int line);
    // Stops (the driver goes back to the pool): back to physics, off the spawned list.
    void DeInit();

    // Switches between physics mode (on) and simple mode.
    void SetPhisicsActive(bool isActive);
    // Switches to physics now (the hero is near), unless the physics hold still runs.
    void SetThisVehiclePhysicsActive();
    // The same when the camera is within 15 units, or within 50 and sees the car.
    void SetThisVehiclePhysicsActiveByEvent();
    // Every wheel collider gets this brake and motor torque.
    void SetWheelsBrake(float breake, float force);
    // Stops driving and brakes.
    void DisableControll();
    // The target speed in m/s: 0 while blocked, else 0.7 of the cruise speed, capped by the next
    // point's speed limit within 30 units of it.
    float CalcCurrentCruiseVel() const;
    // The distance of point from the line through lineStart and lineEnd.
    static float FindDistanceFromPointToLine(const Vector3& point, const Vector3& lineStart, const Vector3& lineEnd);
    // Probes a capsule from position1 to position2 against cars, barriers and buildings; a hit
    // blocks the road for stopTime (0.5 s when 0).
    void CheckIsRoadFree(const Vector3& position1, const Vector3& position2, float radius, float stopTime);
    // The start speed of a freshly spawned car, decided within calculateTime seconds: half the
    // speed of a car ahead that faces the same way, a stop before a barrier, or else half the
    // cruise speed toward the lane's end.
    Routine CalculateSpeedForwardVehicles(float calculateTime);

    // lifecycle
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerStay(Collider& other) override;

    // state, for the manager, the carjack and tests
    bool IsControlled = false;
    bool isPhisicsActive = true;
    bool roadBlocked = false;
    float stayTimeout = 0.0f;
    float klaxonTimeout = KlaxonTimeoutMin;
    float cruiseVel = 20.0f;            // km/h
    float velocity = 0.0f;              // m/s, both modes
    float speed = 0.0f;                 // body speed along its forward axis, m/s
    float PhisicsCoolDownTime = 0.0f;
    int line = 1;
    std::shared_ptr<RoadPoint> fromPoint;
    std::shared_ptr<RoadPoint> toPoint;
    Vector3 startLine;
    Vector3 target;
    Vector3 initPoint;
    float initTime = 0.0f;
    int pullForce = 300000;
    int engineTorque = 10000;
    int rotateForce = 10000;
    float brakeTorque = 50.0f;
    int steerMaxAngle = 60;
    float accelerationImitation = 1.0f;
    float checkRadius = 2.0f;
    float MinCheckDistance = 0.0f;
    Vector3 StartLocalModelPosition;
    Vector3 LerpModelTo;
    Ref<Rigidbody> RootBody;
    Ref<Transform> InitialPoint;
    Ref<DrivableVehicle> drivableVehicle;
    Ref<GameObject> nonPhisicsModel;
    Ref<Collider> NotSeenCollider;
    Ref<Transform> closestObsacle;
    Ref<game::DummyDriver> DummyDriver;
    Vector3 DummyDriverStartLocalPosition;
    // what the look-ahead trigger saw while the start speed is decided
    bool calculateStartSpeed = false;
    Ref<DrivableVehicle> lastVehicle;
    Ref<GameObject> pseudoObsacleObject;
    // The watched traffic light (one that logs its colours) the car waits at, or none.
    Ref<TrafficLight> waitingAtLight;

private:
    // Whether a collider belongs to this driver's own car or its simple model (the probes
    // never take the car itself for an obstacle).
    bool IsOwnCollider(const Collider& collider) const;
    // The road ahead is free again (the blocked time ran out).
    void RoadFreed();
    // The car's probe met the barrier of a light: a watched one logs the wait once.
    void WaitAtLight(TrafficLight* light);

    void SlowUpdate();
    void CheckRoadObstaclesUpdate();
    void PhysicsDrive();
    void SimpleDrive(float dt);
    void NextLane(bool probeCrossing);
    void Klaxon(float dt);
    std::vector<WheelCollider*> Wheels() const;
    Transform* Model() const;

    SlowUpdateProc slowUpdateProc;
    SlowUpdateProc CustomslowUpdateProc;
    SlowUpdateProc CheckRoadSlowUpdateProc;
    Coroutine startSpeedRoutine_;
};

} // namespace game
