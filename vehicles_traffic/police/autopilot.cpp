/*
 * Drives a police car after the hero with forces, wheel torque and steering, and lets the officer
 * out once both have nearly stopped close together. InitChase binds the car and starts the work.
 * Each physics step FixedUpdate measures the speed and calls ChaseStep, which picks a steering and
 * a speed, lets the sensors and the stuck manoeuvre change them, and applies the result. The
 * trigger sensors report through flags that last one step. The isWorking flag gates it all and
 * falls when the car is lost, taken, drowned or emptied; DeInit clears the state for another
 * chase.
 */
#include "vehicles_traffic/police/autopilot.h"

#include <algorithm>
#include <cmath>

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "character/vehicles/player_interactions_manager.h"
#include "combat/npc/base_npc.h"
#include "combat/npc/humanoid_status_npc.h"
#include "core/pool/pool_manager.h"
#include "core/scenes/game_manager.h"
#include "vehicles_traffic/controllers/vehicle_controller.h"
#include "vehicles_traffic/drivers/dummy_driver.h"
#include "vehicles_traffic/police/collision_trigger.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/vehicles/car_details.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"
#include "vehicles_traffic/wheels/steering_wheels.h"

namespace game {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Zero counts as positive, so a standing car or a target straight behind still gets a turning
// direction.
float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0.0f, v.z); }

} // namespace

// Editor values only: the run-time state of a copy starts afresh.
Autopilot::Autopilot(const Autopilot& other)
    : Behaviour(other),
      Triggers(other.Triggers),
      agent(other.agent),
      DropPassengersBlockingLayer(other.DropPassengersBlockingLayer),
      MaxDistanceToDrop(other.MaxDistanceToDrop),
      engineAudioSource(other.engineAudioSource) {}

// ---- lifecycle ----

void Autopilot::Awake() {
    const int area = NavMesh::GetAreaFromName(WaterAreaName);
    // An area index becomes its mask bit, 3 giving 8. An unknown area gives mask 0, which turns
    // the water check off.
    waterMask = area >= 0 ? 1 << area : 0;
    if (!agent) agent = GetComponentInChildren<NavMeshAgent>(true);
    if (!agent && GameManager::ShowDebugs)
        Debug::Log(gameObject()->name + ": the autopilot has no navigation agent; it can only steer straight at the hero");
    if (!engineAudioSource) engineAudioSource = GetComponent<AudioSource>();
    slowUpdateProc = std::make_unique<SlowUpdateProc>([] {}, SlowUpdatePeriod);
    // Sensors are keyed by type, so a second trigger of the same type replaces the first. Those
    // without a box collider are left out.
    sensors.clear();
    if (GameObject* root = Triggers.get())
        for (CollisionTrigger* trigger : root->GetComponentsInChildren<CollisionTrigger>(true))
            if (auto* box = trigger->GetComponent<BoxCollider>()) sensors[trigger->SensorType] = box;
}

// Without a body or its DrivableVehicle it returns before isWorking is set. The kill and exit
// flags are reset even then.
void Autopilot::InitChase(Rigidbody* vehicleBody) {
    DriverWasKilled = false;
    DriverExit = false;
    takenByHeroLogged_ = false;
    RootBody = vehicleBody;
    drivableVehicle = vehicleBody ? vehicleBody->GetComponent<DrivableVehicle>() : nullptr;
    DrivableVehicle* car = drivableVehicle.get();
    if (!vehicleBody || !car) {
        Debug::LogWarning(gameObject()->name + ": a chase without a car body; the autopilot stays idle");
        return;
    }
    // The wheels carry the car while the autopilot drives it.
    car->ChangeSubstrate(false);
    wheels.clear();
    steeringWheels.clear();
    for (WheelCollider* wheel : car->GetComponentsInChildren<WheelCollider>(true)) wheels.emplace_back(wheel);
    if (SteeringWheels* steering = car->GetComponentInChildren<SteeringWheels>(true)) steeringWheels = steering->Wheels;
    if (AudioSource* engine = engineAudioSource.get()) {
        auto* carPart = dynamic_cast<CarSpecific*>(car->VehicleSpecificPrefab.get());
        if (carPart && !carPart->EngineSounds.empty() && carPart->EngineSounds[0]) {
            engine->set_clip(carPart->EngineSounds[0]);
            engine->Play();
        }
    }
    // Releases brakes left on by an earlier stop. It has to follow the filling of the wheel list,
    // which it walks.
    BrakeAll(0.0f);
    LayoutSensors();
    if (NavMeshAgent* navigator = agent.get()) {
        navigator->gameObject()->SetActive(true);
        navigator->set_enabled(true);
        navigator->transform()->set_localPosition(Vector3::zero);
    }
    isWorking = true;
    Debug::Log("Police car " + car->gameObject()->name + " takes up the chase");
    cruiseVel = car->MaxSpeed;
    // The car starts already rolling. Speeds in km/h are divided by 3.6 for physics, so 72 becomes
    // 20 m/s.
    vehicleBody->set_velocity(car->transform()->forward() * (std::min(cruiseVel, SpeedLimit) / 3.6f));
}

// Fits the sensor boxes to the car, or to a default of 2 by 1.5. At width 2 the front box is 1
// wide in the middle and the side boxes are 0.5 wide, set 0.5 to each side. The blocking boxes
// keep their width and only move outward as the car gets wider.
void Autopilot::LayoutSensors() {
    DrivableVehicle* car = drivableVehicle.get();
    VehicleSpecific* specific = car ? car->VehicleSpecificPrefab.get() : nullptr;
    const float w = specific ? specific->MaxWidth : 2.0f;
    const float h = specific ? specific->MaxHeight : 1.5f;
    auto resize = [&](Sensor kind, float width, float x) {
        auto found = sensors.find(kind);
        BoxCollider* box = found != sensors.end() ? found->second.get() : nullptr;
        if (!box) return;
        Vector3 size = box->size();
        size.x = width;
        size.y = h / 2.0f;
        box->set_size(size);
        Vector3 centre = box->transform()->localPosition();
        centre.x = x;
        box->transform()->set_localPosition(centre);
    };
    auto widthOf = [&](Sensor kind) {
        auto found = sensors.find(kind);
        BoxCollider* box = found != sensors.end() ? found->second.get() : nullptr;
        return box ? box->size().x : 0.0f;
    };
    resize(Sensor::Front, w / 2.0f, 0.0f);
    resize(Sensor::Right, w / 4.0f, w / 4.0f);
    resize(Sensor::Left, w / 4.0f, -w / 4.0f);
    resize(Sensor::RightBlocking, widthOf(Sensor::RightBlocking), (w + widthOf(Sensor::LeftBlocking)) / 2.0f);
    resize(Sensor::LeftBlocking, widthOf(Sensor::LeftBlocking), -(w + widthOf(Sensor::LeftBlocking)) / 2.0f);
}

void Autopilot::DeInit() {
    isWorking = false;
    if (NavMeshAgent* navigator = agent.get()) {
        // The path can be reset only on an active agent, so this comes before the agent is
        // disabled.
        if (navigator->isActiveAndEnabled()) navigator->ResetPath();
        navigator->set_enabled(false);
        navigator->transform()->set_localPosition(Vector3::zero);
    }
    speed = 0.0f;
    stackTimer = 0.0f;
    isStacked = false;
    exitBlockTime = 0.0f;
    stackSteerSign = 0;
    // A time far in the past lets the next chase send its first destination without waiting.
    lastTimeSetDestination = -1e9f;
    frontS = leftS = leftBlockS = rightS = rightBlockS = false;
    if (AudioSource* engine = engineAudioSource.get()) engine->Stop();
    RootBody = nullptr;
    drivableVehicle = nullptr;
    wheels.clear();
    steeringWheels.clear();
}

void Autopilot::Update() {
    if (!isWorking) return;
    // The agent serves only as a guide whose desired velocity is read. It moves by itself, so it
    // is pulled back onto the car each frame.
    if (NavMeshAgent* navigator = agent.get()) navigator->transform()->set_localPosition(Vector3::zero);
}

// The checks run from final to ordinary: a lost car, a taken one and a drowned one each end the
// work before any force is applied. ChaseStep relies on this, as it uses the body without a null
// test.
void Autopilot::FixedUpdate() {
    if (!isWorking) return;
    DrivableVehicle* car = drivableVehicle.get();
    Rigidbody* body = RootBody.get();
    if (!car || !body || !car->gameObject()->activeInHierarchy()) {
        Debug::LogWarning(gameObject()->name + ": the police car is gone; the autopilot stops");
        isWorking = false;
        return;
    }
    // Taken by someone: the autopilot lets go of the wheel.
    if (car->controller) {
        if (!takenByHeroLogged_) Debug::Log("Police car " + car->gameObject()->name + " was taken; its autopilot stops");
        takenByHeroLogged_ = true;
        isWorking = false;
        if (NavMeshAgent* navigator = agent.get()) navigator->set_enabled(false);
        return;
    }
    const float dt = Time::fixedDeltaTime;
    if (car->DeepInWater) {
        Drown();
        return;
    }
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
    const Vector3 velocity = body->velocity();
    speed = Finite(velocity) ? Vector3::Dot(velocity, body->transform()->forward()) : 0.0f;
    // stackTimer has two uses: here it counts slow time up to StackTimeToAction, and once
    // isStacked is set ProceedStack counts the same value down to time the way out.
    if (velocity.magnitude() * 3.6f < StackVelocity && !isStacked) {
        stackTimer += dt;
        if (stackTimer > StackTimeToAction) {
            isStacked = true;
            Debug::Log("Police car " + car->gameObject()->name + " is stuck; it backs out");
        }
    }
    ChaseStep(dt);
    // ChaseStep may have let the officer out and ended the work, so the flag is tested again.
    if (isWorking) car->ApplyStabilization(dt * StabilizationForce);
    // Cleared after use, so an obstacle counts only as long as its trigger keeps reporting between
    // steps.
    frontS = leftS = leftBlockS = rightS = rightBlockS = false;
}

void Autopilot::Drown() {
    isWorking = false;
    if (Rigidbody* body = RootBody.get()) body->set_velocity(Vector3::zero);
    BrakeAll(BrakeTorque);
    if (NavMeshAgent* navigator = agent.get(); navigator && navigator->isActiveAndEnabled()) navigator->Stop();
    Debug::Log("Police car " + (drivableVehicle ? drivableVehicle->gameObject()->name : std::string("?")) + " drowned");
}

// ---- the chase ----

Rigidbody* Autopilot::ChaseTarget() const {
    // A hero in a vehicle is chased by that vehicle's body, so its position and speed count.
    // Without such a body the hero's own is used, and a dead hero gives null.
    PlayerManager* players = PlayerManager::Instance();
    Player* hero = players ? players->Player.get() : nullptr;
    if (!hero || hero->Dead) return nullptr;
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (interactions && interactions->inVehicle)
        if (DrivableVehicle* vehicle = interactions->LastDrivableVehicle.get())
            if (Rigidbody* body = vehicle->MainRigidbody()) return body;
    return hero->rigidbody.get();
}

// Follows the agent's path with water left out of the allowed areas and answers true if the walk
// stops on water. With no active agent, no path or no water area it answers false and doesn't hold
// the officer back.
bool Autopilot::PathEndsInWater() const {
    NavMeshAgent* navigator = agent.get();
    if (!navigator || !navigator->isActiveAndEnabled() || !navigator->hasPath() || waterMask == 0) return false;
    NavMeshHit hit;
    return navigator->SamplePathPosition(NavMesh::AllAreas & ~waterMask, PathSampleDistance, hit) && (hit.mask & waterMask) != 0;
}

void Autopilot::ChaseStep(float dt) {
    Rigidbody* body = RootBody.get();
    DrivableVehicle* car = drivableVehicle.get();
    Rigidbody* chased = ChaseTarget();
    target = chased;
    Transform* self = body->transform();
    float steer = 0.0f;
    float wanted = 0.0f;
    if (!chased) {
        // Nobody to chase (the hero is dead or gone): the car brakes where it is.
        wanted = 0.0f;
    } else {
        const Vector3 targetPosition = chased->transform()->position();
        const Vector3 carPosition = self->position();
        const float flatDistance = Flat(targetPosition - carPosition).magnitude();
        const Vector3 targetVelocity = chased->velocity();
        const float targetSpeed = Finite(targetVelocity) ? targetVelocity.magnitude() : 0.0f;
        if (flatDistance < MaxDistanceToDrop && targetSpeed < MaxTargetVelocityToDrop / 3.6f) {
            wanted = 0.0f;
            // The timer is set before the door and water tests, so a failed attempt also waits
            // ExitBlockedCheckFreq before the next. It runs down at the end of this method.
            if (speed < SpeedAccuracy && exitBlockTime <= 0.0f) {
                exitBlockTime = ExitBlockedCheckFreq;
                Vector3 offset;
                const bool doorBlocked = car->IsDoorBlockedOffset(DropPassengersBlockingLayer, self, offset, true);
                if (!doorBlocked && !car->DeepInWater && !PathEndsInWater()) {
                    isWorking = false;
                    DropPassangers();
                    return;
                }
            }
        } else {
            Vector3 destination = targetPosition + chased->transform()->forward() * TargetForwardShift;
            destination.y = carPosition.y;
            Vector3 direction = destination - carPosition;
            NavMeshAgent* navigator = agent.get();
            // Only a distant target is reached by navigation; a near one is steered at directly. A
            // desired velocity near zero, as when no path is ready, keeps the direct line too.
            if (flatDistance > NavigatorToUseDistance && navigator && navigator->isActiveAndEnabled()) {
                SetDestination(destination, 1.0f);
                const Vector3 desired = navigator->desiredVelocity();
                if (Finite(desired) && Flat(desired).sqrMagnitude() > 1e-6f) direction = Flat(desired);
            }
            // After normalizing, x is the sine of the angle to the target on level ground: 30
            // degrees to the right gives 0.5.
            const Vector3 local = self->InverseTransformDirection(Flat(direction)).normalized();
            steer = local.x;
            wanted = cruiseVel;
            // For a target behind, x can be close to 0 and would hardly steer, so the wheel goes
            // to full lock. The speed drops to a tenth, 120 becoming 12, for a tight turn.
            if (Vector3::Dot(Flat(direction), self->forward()) < 0.0f) {
                steer = Sign(local.x);
                wanted = cruiseVel / 10.0f;
            }
            if (Flat(destination - carPosition).magnitude() < CheckChaseDistance) wanted = 0.0f;
        }
    }
    // The steering goes in by value and comes back by reference, so one variable can serve as
    // both. ProceedStack runs afterwards and overrides the two results while the car is stuck.
    float throttle = ProceedSensors(steer, wanted, steer);
    ProceedStack(throttle, steer);
    ApplyThrottle(throttle, dt);
    ApplySteer(steer, dt);
    if (exitBlockTime > 0.0f) exitBlockTime -= dt;
}

// The time is stored only when a request is really sent, so skipped calls don't lengthen the wait.
void Autopilot::SetDestination(const Vector3& point, float timeOut) {
    NavMeshAgent* navigator = agent.get();
    if (!navigator || !navigator->isActiveAndEnabled() || !Finite(point)) return;
    if (Time::time - lastTimeSetDestination < timeOut) return;
    lastTimeSetDestination = Time::time;
    navigator->SetDestination(point);
}

void Autopilot::OnSensorStay(Collider& otherCollider, Sensor sensor) {
    Rigidbody* body = RootBody.get();
    if (!isWorking || !body) return;
    Rigidbody* other = otherCollider.attachedRigidbody();
    if (other == body) return;   // the car's own colliders
    if (other) {
        const float distance = Vector3::Distance(other->transform()->position(), body->transform()->position());
        // Bodies moving away fast enough are no obstacle, and the nearer they are, the faster they
        // must go. If SpeedAccuracy were 5, one 3 away would have to pull ahead by more than 2,
        // while one 8 away counts only if it closes in at 3 or more. Colliders without a body skip
        // this test.
        if (Vector3::Dot(other->velocity() - body->velocity(), body->transform()->forward()) > SpeedAccuracy - distance) return;
    }
    switch (sensor) {
        case Sensor::Front: frontS = true; break;
        case Sensor::Right: rightS = true; break;
        case Sensor::Left: leftS = true; break;
        case Sensor::RightBlocking: rightBlockS = true; break;
        case Sensor::LeftBlocking: leftBlockS = true; break;
    }
}

float Autopilot::ProceedSensors(float steer, float shouldBeSpeed, float& resultSteer) {
    resultSteer = steer;
    if (isStacked) return 0.0f;
    float wanted = shouldBeSpeed;
    // An obstacle ahead asks for slightly less than the present speed, whatever was wanted: at 20
    // m/s, which is 72 km/h, the wish becomes 68.4, so braking grows with speed.
    if (frontS) wanted = 0.95f * speed * 3.6f;
    // A blocked side removes steering toward it. With both sides blocked the two clamps leave
    // exactly 0.
    if (rightBlockS) resultSteer = std::clamp(resultSteer, -1.0f, 0.0f);
    if (leftBlockS) resultSteer = std::clamp(resultSteer, 0.0f, 1.0f);
    // A side sensor pushes half a unit the other way unless that way is blocked. When both sides
    // report and nothing is blocked, the left one wins and the car goes right.
    if (leftS && !rightBlockS) resultSteer += 0.5f;
    else if (rightS && !leftBlockS) resultSteer -= 0.5f;
    resultSteer = std::clamp(resultSteer, -1.0f, 1.0f);
    // Throttle is proportional to the missing km/h and full once the gap reaches SpeedAccuracy. It
    // turns negative when the car is too fast.
    return std::clamp((wanted - speed * 3.6f) / SpeedAccuracy, -1.0f, 1.0f);
}

void Autopilot::ProceedStack(float& throttle, float& steer) {
    if (!isStacked) return;
    stackTimer -= Time::fixedDeltaTime;
    if (stackTimer <= 0.0f) {
        isStacked = false;
        stackTimer = 0.0f;
        stackSteerSign = 0;
        return;
    }
    // The side is picked once and kept until the car is free. Backing up uses the wheel opposite
    // to the wanted turn, because in reverse that swings the nose the wanted way; the forward leg
    // then turns the wheel back.
    if (stackSteerSign == 0) stackSteerSign = steer < 0.0f ? 1 : -1;
    if (stackTimer - std::trunc(stackTimer / 2.0f) > OneWayTime) {
        throttle = -1.0f;
        steer = static_cast<float>(stackSteerSign);
    } else {
        throttle = 1.0f;
        steer = static_cast<float>(-stackSteerSign);
    }
}

void Autopilot::ApplyThrottle(float throttle, float dt) {
    Rigidbody* body = RootBody.get();
    if (!body) return;
    float force = throttle * PullForce * dt;
    // Opposite signs mean the throttle works against the motion, so the force is raised to brake
    // harder than it pulls.
    if (throttle * speed < 0.0f) force *= OnBrakeForceMultiplier;
    body->AddRelativeForce(Vector3::forward * force);
    const float count = wheels.empty() ? 1.0f : static_cast<float>(wheels.size());
    for (const Ref<WheelCollider>& ref : wheels)
        if (WheelCollider* wheel = ref.get()) wheel->motorTorque = dt * throttle * EngineTorque / count;
}

void Autopilot::ApplySteer(float steer, float dt) {
    Rigidbody* body = RootBody.get();
    DrivableVehicle* car = drivableVehicle.get();
    if (!body || !car) return;
    // The sign of the speed flips the turning torque in reverse, matching how steered wheels turn
    // a car that backs up.
    body->AddTorque(body->transform()->up() * (Sign(speed) * steer * RotateForce * dt));
    // Steering angle fades with speed but not to zero at MaxSpeed, thanks to the 1.2. For 180 km/h
    // top is 60 m/s: at 30 m/s half the angle is left, at 50 a sixth.
    const float top = 1.2f * car->MaxSpeed / 3.6f;
    const float angle = steer * SteerMaxAngle * (top > 0.0f ? 1.0f - std::fabs(speed) / top : 1.0f);
    for (const Ref<WheelCollider>& ref : steeringWheels)
        if (WheelCollider* wheel = ref.get()) wheel->steerAngle = angle;
}

// Motor torque is cleared as well, so the engine doesn't pull against the brakes; a torque of 0
// releases the wheels.
void Autopilot::BrakeAll(float torque) {
    for (const Ref<WheelCollider>& ref : wheels)
        if (WheelCollider* wheel = ref.get()) {
            wheel->brakeTorque = torque;
            wheel->motorTorque = 0.0f;
        }
}

// ---- the officer gets out ----

void Autopilot::DropPassangers() {
    isWorking = false;
    DrivableVehicle* car = drivableVehicle.get();
    if (Rigidbody* body = RootBody.get()) body->set_velocity(Vector3::zero);
    TrafficManager* traffic = TrafficManager::TryInstance();
    DummyDriver* dummy = car ? car->GetComponentInChildren<DummyDriver>() : nullptr;
    if (dummy && dummy->HaveDriver() && !dummy->IsGettingOut()) {
        // Read before the driver is sent out, so the choices below rest on his state in the seat.
        const bool dead = dummy->DriverDead;
        PlayerManager* players = PlayerManager::Instance();
        HitEntity* hero = players ? players->Player.get() : nullptr;
        dummy->InitOutOfVehicle(false, hero, false);
        BaseNPC* npc = nullptr;
        // The exit counts only if the driver now has an NPC and is really on his way out;
        // otherwise npc stays null and the car keeps its slot.
        if (HumanoidStatusNPC* status = dummy->InitedStatusNPC(); status && dummy->IsGettingOut()) {
            instanceDriver = status;
            npc = status->GetComponentInParent<BaseNPC>();
        }
        if (npc) {
            DriverWasKilled = dead;
            DriverExit = true;
            car->OpenVehicleDoor(VehicleDoor::LeftDoor, false);
            Debug::Log(std::string("Police officer ") + (dead ? "falls dead out of " : "gets out of ") + car->gameObject()->name);
            if (dead) {
                // A dead driver frees the car's slot at once; his corpse frees nothing later.
                if (traffic) traffic->FreeCopVehicleSlot();
            } else {
                // The officer and the token are kept together because ChangeDropedCopKillEvent
                // needs both to end the subscription.
                watchedCop_ = instanceDriver;
                dropedCopToken_ = instanceDriver->DiedEvent.Subscribe(this, &Autopilot::DropedCopKillEvent);
                // The officer on foot holds the slot until his NPC goes back to the pool.
                const Ref<TrafficManager> manager(traffic);
                PoolManager::Instance().AddBeforeReturnEvent(npc->gameObject(), PoolEventProcessor::PoolEvent([manager](GameObject*) {
                    if (TrafficManager* t = manager.get()) t->FreeCopVehicleSlot();
                }));
                // Sent back with the car while still below it, he goes back with it.
                const Ref<BaseNPC> officer(npc);
                const Ref<DrivableVehicle> carRef(car);
                PoolManager::Instance().AddBeforeReturnEvent(car->gameObject(), PoolEventProcessor::PoolEvent([officer, carRef](GameObject*) {
                    BaseNPC* n = officer.get();
                    DrivableVehicle* c = carRef.get();
                    if (n && c && n->transform()->IsChildOf(c->transform())) PoolManager::Instance().ReturnToPool(n->gameObject());
                }));
            }
        } else {
            Debug::LogWarning("Police car " + car->gameObject()->name + ": its driver could not get out; the car keeps its slot");
        }
    } else if (car) {
        // Nobody to let out: the car stops and brakes; its slot stays counted until it leaves.
        Debug::LogWarning("Police car " + car->gameObject()->name + " has no driver to let out");
    }
    // Reached on every outcome, so the car stands braked whether or not someone got out.
    BrakeAll(BrakeTorque);
    if (NavMeshAgent* navigator = agent.get(); navigator && navigator->isActiveAndEnabled()) navigator->Stop();
}

void Autopilot::DropedCopKillEvent() { DriverWasKilled = true; }

// If the officer no longer exists only the fields are cleared, and calling it twice does no more
// than once.
void Autopilot::ChangeDropedCopKillEvent() {
    if (HitEntity* cop = watchedCop_.get()) cop->DiedEvent.Unsubscribe(dropedCopToken_);
    watchedCop_ = nullptr;
    dropedCopToken_ = 0;
}

} // namespace game
