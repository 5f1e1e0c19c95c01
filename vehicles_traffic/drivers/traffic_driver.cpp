/*
 * Moves one traffic car along its current lane, the segment from startLine to target, with
 * FixedUpdate as the clock for the drive steps and the periodic checks. Probes and trigger
 * contacts set roadBlocked and refill stayTimeout; the drive steps count that down and free the
 * road, and CalcCurrentCruiseVel turns the flag into a target speed of 0. Both modes share
 * velocity, so SetPhisicsActive can switch between them at the same pace while it swaps which of
 * car and model is the parent of the other. Init must run before the car drives, and DeInit
 * releases the car again.
 */
#include "vehicles_traffic/drivers/traffic_driver.h"

#include <algorithm>
#include <cmath>

#include "camera_input/camera/camera_manager.h"
#include "core/sound/point_sound_manager.h"
#include "core/world/sector_manager.h"
#include "vehicles_traffic/drivers/dummy_driver.h"
#include "vehicles_traffic/lights/traffic_light.h"
#include "vehicles_traffic/roads/road_point.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"
#include "vehicles_traffic/vehicles/vehicle_list_scriptable.h"
#include "vehicles_traffic/wheels/fake_wheels.h"
#include "vehicles_traffic/wheels/steering_wheels.h"

namespace game {

namespace {

// Turns an Euler angle of 0 to 360 degrees into its deviation from level: 350 becomes 10, and 10
// stays 10.
float Fold(float angle) { return angle > 180.0f ? 360.0f - angle : angle; }

int ObstacleMask() {
    return LayerMask::GetMask("BigDynamic", TrafficDriver::PseudoObstaclesLayerName, "ComplexStaticObject");
}

} // namespace

// Copies the editor values only. The update procs capture `this`, so a copied one would drive the
// source object; Awake builds fresh ones for the copy.
TrafficDriver::TrafficDriver(const TrafficDriver& other)
    : Behaviour(other), EngineAudioSource(other.EngineAudioSource), dT(other.dT), RoadCheckTime(other.RoadCheckTime),
      DebugLog(other.DebugLog) {}

void TrafficDriver::Awake() {
    if (PseudoObstacleLayerNumber == -1) PseudoObstacleLayerNumber = LayerMask::NameToLayer(PseudoObstaclesLayerName);
    slowUpdateProc = SlowUpdateProc([this] { SlowUpdate(); }, 1.0f);
    CustomslowUpdateProc = SlowUpdateProc([this] { PhysicsDrive(); }, dT);
    CheckRoadSlowUpdateProc = SlowUpdateProc([this] { CheckRoadObstaclesUpdate(); }, RoadCheckTime);
}

Transform* TrafficDriver::Model() const { return nonPhisicsModel ? nonPhisicsModel->transform() : nullptr; }

// Inactive children are included because SetPhisicsActive and SetWheelsBrake also reach the wheels
// while the car's object is switched off.
std::vector<WheelCollider*> TrafficDriver::Wheels() const {
    DrivableVehicle* car = drivableVehicle.get();
    GameObject* wheels = car ? car->Wheels.get() : nullptr;
    return wheels ? wheels->GetComponentsInChildren<WheelCollider>(true) : std::vector<WheelCollider*>{};
}

// ---- start and end ----

void TrafficDriver::Init(Rigidbody* rb, Transform* initialPoint, std::shared_ptr<RoadPoint> from,
                         std::shared_ptr<RoadPoint> to, int laneNumber) {
    fromPoint = std::move(from);
    toPoint = std::move(to);
    line = laneNumber;
    // Must be set before the start-speed routine begins, because that routine gives up as soon as
    // it finds the car uncontrolled.
    IsControlled = true;
    initPoint = fromPoint ? fromPoint->Point : Vector3::zero;
    stayTimeout = 0.0f;
    initTime = Time::timeSinceLevelLoad;
    RootBody = rb;
    InitialPoint = initialPoint;
    if (initialPoint) transform()->SetPositionAndRotation(initialPoint->position(), initialPoint->rotation());
    if (auto* trigger = GetComponent<BoxCollider>()) {
        const Vector3 size = trigger->size();
        // The factor 0.51 puts the box just in front of and above the driver's origin: a length of
        // 2 gives a centre at 1.02, so the back face lies at 0.02.
        trigger->set_center(Vector3::forward * size.z * 0.51f + Vector3::up * size.y * 0.51f);
    }
    TrafficManager* manager = TrafficManager::TryInstance();
    if (manager && fromPoint && toPoint) manager->CalcTargetPoint(*fromPoint, *toPoint, line, startLine, target);

    DrivableVehicle* car = rb ? rb->GetComponent<DrivableVehicle>() : nullptr;
    drivableVehicle = car;
    if (car) {
        car->ConstraintsSetup(true);
        car->td = this;
        if (VehicleSpecific* specific = car->VehicleSpecificPrefab.get()) {
            pullForce = specific->PullForce;
            engineTorque = specific->EngineTorque;
            rotateForce = specific->RotateForce;
            brakeTorque = specific->BrakeTorque;
            steerMaxAngle = specific->SteerMaxAngle;
        }
        // The draw is a percentage of the top speed, in km/h: a MaxSpeed of 150 and a draw of 50
        // give 75, while 200 and 55 give 110, which SpeedLimit cuts to 100.
        cruiseVel = std::min(car->MaxSpeed * static_cast<float>(Random::Range(40, 60)) * 0.01f, SpeedLimit);
    }
    roadBlocked = false;
    accelerationImitation = 1.0f;
    velocity = 0.0f;
    // A routine left from an earlier start would otherwise set the body's velocity a second time.
    if (startSpeedRoutine_) StopCoroutine(startSpeedRoutine_);
    startSpeedRoutine_ = StartCoroutine(CalculateSpeedForwardVehicles(CalculateStartSpeedTime));
    SetWheelsBrake(0.0f, 0.0f);

    GameObject* model = car ? car->SimpleModel.get() : nullptr;
    nonPhisicsModel = model;
    NotSeenCollider = model ? model->GetComponent<BoxCollider>() : nullptr;
    // The model's box is enabled only in simple mode, and the car starts in physics mode.
    if (Collider* box = NotSeenCollider.get()) box->set_enabled(false);
    else if (DebugLog) Debug::Log("There is no ModelCollider");
    if (model) {
        // The driver rides under the model in both modes. Its pose is set again after the
        // parenting, so that it starts exactly at initialPoint.
        transform()->SetParent(model->transform());
        if (initialPoint) transform()->SetPositionAndRotation(initialPoint->position(), initialPoint->rotation());
    }
    if (game::DummyDriver* dummy = DummyDriver.get()) DummyDriverStartLocalPosition = dummy->transform()->localPosition();
    if (car && (!car->FakeWheels || car->FakeWheels->FakeWheelsArray.empty()) && DebugLog) Debug::Log("There is no FakeWheels");
    if (manager) MinCheckDistance = manager->MinNonPhysicsDistance;
    StartLocalModelPosition = car ? car->SimpleModelPosition : Vector3::zero;
    // A zero offset counts as not configured, and the model's present local position is taken
    // instead. Both mode switches rely on this offset to line up car and model.
    if (model && StartLocalModelPosition == Vector3::zero) StartLocalModelPosition = model->transform()->localPosition();
    if (manager && car)
        if (VehicleListScriptable* list = manager->SpawnedVehiclesList.get()) list->Add(Ref<DrivableVehicle>(car));
    checkRadius = car && car->GetVehicleType() == VehicleType::Motorbike ? 1.0f : 2.0f;
    // Physics mode starts without a hold, so FixedUpdate drops to simple mode on its first pass
    // unless a switch request has started the hold by then.
    isPhisicsActive = true;
    PhisicsCoolDownTime = 0.0f;
    LerpModelTo = Vector3::zero;
}

void TrafficDriver::DeInit() {
    if (startSpeedRoutine_) StopCoroutine(startSpeedRoutine_);
    startSpeedRoutine_ = Coroutine();
    calculateStartSpeed = false;
    lastVehicle = nullptr;
    pseudoObsacleObject = nullptr;
    waitingAtLight = nullptr;
    // Has to happen while drivableVehicle is still set: without a car SetPhisicsActive only
    // changes the flag, and the car would stay switched off beneath its model.
    if (!isPhisicsActive) SetPhisicsActive(true);
    DrivableVehicle* car = drivableVehicle.get();
    if (TrafficManager* manager = TrafficManager::TryInstance())
        if (VehicleListScriptable* list = manager->SpawnedVehiclesList.get(); list && car) list->Remove(Ref<DrivableVehicle>(car));
    if (AudioSource* engine = EngineAudioSource.get()) {
        engine->Stop();
        engine->set_clip(nullptr);
    }
    IsControlled = false;
    RootBody = nullptr;
    InitialPoint = nullptr;
    // The link is cleared only if it still points here, so a driver that has taken the car over
    // keeps its own.
    if (car && car->td.get() == this) car->td = nullptr;
    drivableVehicle = nullptr;
    DummyDriver = nullptr;
    fromPoint = nullptr;
    toPoint = nullptr;
}

// ---- modes ----

void TrafficDriver::SetPhisicsActive(bool isActive) {
    DrivableVehicle* car = drivableVehicle.get();
    if (!car) {
        isPhisicsActive = isActive;
        return;
    }
    Transform* model = Model();
    car->gameObject()->SetActive(isActive);
    if (FakeWheels* fake = car->FakeWheels.get()) {
        fake->gameObject()->SetActive(!isActive);
        for (const Ref<Transform>& wheel : fake->FakeWheelsArray)
            if (Transform* w = wheel.get()) w->set_localRotation(Quaternion::identity);
    }
    if (auto* trigger = GetComponent<BoxCollider>()) trigger->set_enabled(isActive);
    // Brake and motor torque from the previous mode must not carry over into the next one.
    SetWheelsBrake(0.0f, 0.0f);
    if (Collider* box = NotSeenCollider.get()) box->set_enabled(!isActive);
    isPhisicsActive = isActive;
    if (isActive) {
        // Each switch to physics starts the full hold, also when the car was in physics mode
        // already.
        PhisicsCoolDownTime = PhysicsHoldTime;
        // The car leaves the model before the model becomes its child; in the other order each
        // would be the parent of the other. The simple branch detaches the model first for the
        // same reason.
        car->transform()->SetParent(nullptr, true);
        if (model) {
            model->SetParent(car->transform(), true);
            model->set_localPosition(StartLocalModelPosition);
        }
        // The body was not driven in simple mode, so it gets the speed the model had, along the
        // car's forward axis.
        if (Rigidbody* body = RootBody.get()) body->set_velocity(car->transform()->forward() * velocity);
        if (game::DummyDriver* dummy = DummyDriver.get()) {
            dummy->transform()->SetParent(car->transform(), true);
            dummy->transform()->set_localPosition(DummyDriverStartLocalPosition);
        }
    } else if (InitialPoint && model) {
        model->SetParent(nullptr, true);
        car->transform()->SetParent(model, true);
        // The offset is mirrored because the parent role is swapped: a model 0.5 above its car
        // puts the car 0.5 below the model.
        car->transform()->set_localPosition(-StartLocalModelPosition);
        if (game::DummyDriver* dummy = DummyDriver.get()) dummy->transform()->SetParent(model, true);
    }
}

void TrafficDriver::SetThisVehiclePhysicsActive() {
    // Also in physics mode once its hold ran out: the hold starts again.
    if (!isActiveAndEnabled() || PhisicsCoolDownTime > 0.0f) return;
    SetPhisicsActive(true);
}

void TrafficDriver::SetThisVehiclePhysicsActiveByEvent() {
    if (!isActiveAndEnabled() || PhisicsCoolDownTime > 0.0f) return;
    Camera* camera = Camera::main();
    Transform* model = Model();
    if (!camera || !model) return;
    const float distance = (camera->transform()->position() - model->position()).sqrMagnitude();
    CameraManager* cameras = CameraManager::Instance();
    // The point tested lies one unit above the model's origin, so the view check is not made at
    // ground level.
    const bool seen = cameras && cameras->IsInCameraFrustrum(model->position() + Vector3::up);
    // The distance is squared, so 225 means 15 units and 2500 means 50.
    if (distance < 225.0f || (distance < 2500.0f && seen)) SetPhisicsActive(true);
}

void TrafficDriver::SetWheelsBrake(float breake, float force) {
    for (WheelCollider* wheel : Wheels()) {
        wheel->brakeTorque = breake;
        wheel->motorTorque = force;
    }
}

// FixedUpdate returns at once while IsControlled is false, so nothing releases this brake later,
// and the car also stays in the mode it is in.
void TrafficDriver::DisableControll() {
    IsControlled = false;
    SetWheelsBrake(brakeTorque, 0.0f);
}

// ---- the steps ----

void TrafficDriver::FixedUpdate() {
    if (!IsControlled) return;
    if (!drivableVehicle) {
        // The car was destroyed instead of returned to the pool: its simple model is left in the
        // scene with this driver on it, and goes too.
        IsControlled = false;
        Debug::LogWarning("Traffic driver '" + gameObject()->name + "' lost its car; it stops");
        // Destroying the model takes this driver along, since Init made it a child of the model.
        if (GameObject* model = nonPhisicsModel.get()) Destroy(model);
        return;
    }
    slowUpdateProc.ProceedOnFixedUpdate();
    CustomslowUpdateProc.ProceedOnFixedUpdate();
    CheckRoadSlowUpdateProc.ProceedOnFixedUpdate();
    if (!IsControlled) return;   // the slow update may have sent the car away
    if (!isPhisicsActive) SimpleDrive(Time::fixedDeltaTime);
    // The hold is counted in fixed steps, and the step after it runs out returns the car to simple
    // mode.
    if (PhisicsCoolDownTime > 0.0f) PhisicsCoolDownTime -= Time::fixedDeltaTime;
    else if (isPhisicsActive) SetPhisicsActive(false);
    Transform* model = Model();
    if (!isPhisicsActive && model && LerpModelTo != Vector3::zero) {
        // Each step covers 3 percent of the remaining way, so a push of 0.5 starts with 0.015. It
        // ends within about 0.03 units of the goal, since 0.001 is a squared distance. A zero
        // LerpModelTo means no push is under way.
        model->set_position(Vector3::Lerp(model->position(), LerpModelTo, 0.03f));
        if ((model->position() - LerpModelTo).sqrMagnitude() < 0.001f) LerpModelTo = Vector3::zero;
    }
}

float TrafficDriver::CalcCurrentCruiseVel() const {
    if (roadBlocked) return 0.0f;
    float kmh = cruiseVel;
    const Vector3 at = RootBody ? RootBody->transform()->position() : transform()->position();
    if (toPoint && Vector3::Distance(at, toPoint->Point) < SpeedLimitDistance) kmh = std::min(kmh, toPoint->SpeedLimit);
    // Converts km/h to m/s and takes 0.7 of it: 72 km/h is 20 m/s and gives 14.
    return kmh / 3.6f * 0.7f;
}

// The distance is the length of the vector from lineStart times the sine of its angle to the line:
// 5 units at 30 degrees give 2.5. The line has no ends here, so a point behind lineStart at 150
// degrees gives 2.5 as well.
float TrafficDriver::FindDistanceFromPointToLine(const Vector3& point, const Vector3& lineStart, const Vector3& lineEnd) {
    const Vector3 toPointVector = point - lineStart;
    const float angle = Vector3::Angle(toPointVector, lineEnd - lineStart);
    return std::fabs(std::sin(angle * Mathf::PI / 180.0f)) * toPointVector.magnitude();
}

void TrafficDriver::CheckIsRoadFree(const Vector3& position1, const Vector3& position2, float radius, float stopTime) {
    // Equal end points mean a plain sphere, which is how the simple-mode check asks for a short
    // probe.
    const std::vector<Collider*> hits = position1 == position2
                                            ? Physics::OverlapSphere(position1, radius, ObstacleMask())
                                            : Physics::OverlapCapsule(position1, position2, radius, ObstacleMask());
    Transform* model = Model();
    const Vector3 from = model ? model->position() : transform()->position();
    std::vector<Collider*> others;
    for (Collider* hit : hits)
        if (hit && !IsOwnCollider(*hit)) others.push_back(hit);
    if (others.empty()) {
        // A clear probe forgets the obstacle but leaves roadBlocked alone. Only an expired
        // stayTimeout frees the road, so one clear probe does not end a stop early.
        closestObsacle = nullptr;
        return;
    }
    stayTimeout = stopTime == 0.0f ? StayTimeout : stopTime;
    roadBlocked = true;
    // This is a squared distance, about 17.3 units. A collider whose origin lies farther away
    // still blocks the road but is not remembered as the closest obstacle.
    float best = 300.0f;
    Transform* closest = nullptr;
    for (Collider* hit : others) {
        if (hit->gameObject()->layer == PseudoObstacleLayerNumber) WaitAtLight(hit->GetComponentInParent<TrafficLight>());
        const float distance = (hit->transform()->position() - from).sqrMagnitude();
        if (distance < best) {
            best = distance;
            closest = hit->transform();
        }
    }
    closestObsacle = closest;
}

void TrafficDriver::WaitAtLight(TrafficLight* light) {
    // Repeated hits on the same barrier end here, so the wait is logged again only after RoadFreed
    // has cleared the light.
    if (!light || !light->ShowDebug || waitingAtLight.get() == light) return;
    waitingAtLight = light;
    DrivableVehicle* car = drivableVehicle.get();
    Debug::Log(std::string(car ? car->gameObject()->name : gameObject()->name) + " stops at traffic light " +
               light->gameObject()->name + " (" + TrafficLight::ColorName(light->CurrentColor()) + ")");
}

// Runs on each drive step with no block time left, not just on the first, so the early return
// keeps it silent when no light was being waited at.
void TrafficDriver::RoadFreed() {
    roadBlocked = false;
    TrafficLight* light = waitingAtLight.get();
    if (!light) return;
    waitingAtLight = nullptr;
    DrivableVehicle* car = drivableVehicle.get();
    Debug::Log(std::string(car ? car->gameObject()->name : gameObject()->name) + " drives on at traffic light " +
               light->gameObject()->name + " (" + TrafficLight::ColorName(light->CurrentColor()) + ")");
}

// Car and model are both tested because the mode decides which of them is the root of the other.
bool TrafficDriver::IsOwnCollider(const Collider& collider) const {
    Transform* at = collider.transform();
    if (!at) return false;
    if (DrivableVehicle* car = drivableVehicle.get(); car && at->IsChildOf(car->transform())) return true;
    if (Transform* model = Model(); model && at->IsChildOf(model)) return true;
    return false;
}

void TrafficDriver::OnTriggerStay(Collider& other) {
    if (IsControlled) {
        // Contact renews the block for another half second, so the car stays stopped until that
        // long after the last contact.
        stayTimeout = StayTimeout;
        roadBlocked = true;
        if (other.gameObject()->layer == PseudoObstacleLayerNumber) WaitAtLight(other.GetComponentInParent<TrafficLight>());
    }
    if (!calculateStartSpeed) return;
    // Each contact overwrites both fields, so the start-speed routine judges by the latest
    // collider only; one that belongs to no vehicle leaves lastVehicle empty.
    lastVehicle = other.GetComponentInParent<DrivableVehicle>();
    pseudoObsacleObject = other.gameObject()->layer == PseudoObstacleLayerNumber ? other.gameObject() : nullptr;
}

// Waits frame by frame for the look-ahead trigger to report something, and falls back to the
// free-road speed when the time runs out.
Routine TrafficDriver::CalculateSpeedForwardVehicles(float calculateTime) {
    // Only a car its driver still drives gets a start speed (a burning or carjacked one rolls
    // as it is).
    calculateStartSpeed = true;
    lastVehicle = nullptr;
    pseudoObsacleObject = nullptr;
    bool decided = false;
    while (calculateTime > 0.0f && !decided) {
        Rigidbody* body = RootBody.get();
        DrivableVehicle* ahead = lastVehicle.get();
        if (!IsControlled) {
            // Counts as decided without touching the velocity, which also skips the fallback
            // below.
            decided = true;
        } else if (ahead && ahead != drivableVehicle.get() && ahead->transform()->forward() == transform()->forward()) {
            Rigidbody* aheadBody = ahead->MainRigidbody();
            if (body && aheadBody) body->set_velocity(aheadBody->velocity() * 0.5f);
            decided = true;
        } else if (pseudoObsacleObject) {
            if (body) body->set_velocity(Vector3::zero);
            decided = true;
        } else {
            calculateTime -= Time::deltaTime;
            co_await WaitForEndOfFrame();
        }
    }
    // Control is tested again because it can be lost during the last wait, after which the loop
    // ends undecided. On a free road a cruise speed of 72 km/h becomes 20 m/s, halved to 10.
    if (!decided && IsControlled)
        if (Rigidbody* body = RootBody.get(); body && toPoint)
            body->set_velocity((target - transform()->position()).normalized() * cruiseVel / 3.6f / 2.0f);
    calculateStartSpeed = false;
    // The handle is dropped so that Init and DeInit do not try to stop a finished routine.
    startSpeedRoutine_ = Coroutine();
}

// The first hoot comes after 3 seconds of unbroken blocking, later ones at random gaps of 3 to 15
// seconds. A call that finds the road free starts the 3 seconds over.
void TrafficDriver::Klaxon(float dt) {
    if (!roadBlocked) {
        klaxonTimeout = KlaxonTimeoutMin;
        return;
    }
    klaxonTimeout -= dt;
    if (klaxonTimeout < 0.0f) {
        if (PointSoundManager* sounds = PointSoundManager::Instance())
            sounds->PlaySoundAtPoint(transform()->position(), TypeOfSound::Klaxon, 0.0f);
        klaxonTimeout = Random::Range(KlaxonTimeoutMin, KlaxonTimeoutMax);
    }
}

void TrafficDriver::NextLane(bool probeCrossing) {
    TrafficManager* manager = TrafficManager::TryInstance();
    if (!manager || !fromPoint || !toPoint) return;
    // The route step comes first, since startLine and target are then computed from the new pair
    // of points.
    TrafficManager::GetNextRoute(fromPoint, toPoint, line);
    manager->CalcTargetPoint(*fromPoint, *toPoint, line, startLine, target);
    if (!probeCrossing) return;
    // A turn to the left across the oncoming lanes waits for them to be clear.
    const Vector3 lane = target - startLine;
    if (lane == Vector3::zero) return;
    const Quaternion turn = Quaternion::FromToRotation(lane, transform()->forward());
    float yaw = turn.eulerAngles().y;
    // Brings the yaw into -180 to 180, which tells the sides apart: a right turn read as 270
    // becomes -90 and fails the test below, while a left turn of 90 passes.
    if (yaw > 180.0f) yaw -= 360.0f;
    if (yaw > 45.0f) {
        const Vector3 at = InitialPoint ? InitialPoint->position() : transform()->position();
        // The capsule reaches from halfway to the new lane's end back to 2 units ahead of the
        // driver. A hit blocks for 1 second instead of the usual half.
        CheckIsRoadFree((at + target) / 2.0f, transform()->position() + transform()->forward() * 2.0f, 4.0f, 1.0f);
    }
}

// Moves the model directly, without forces, once per fixed step. Block time is settled first
// because the klaxon and the target speed both read roadBlocked.
void TrafficDriver::SimpleDrive(float dt) {
    Transform* model = Model();
    if (!IsControlled || !model) return;
    if (stayTimeout <= 0.0f) {
        // An expired block (at exactly 0 too) frees the road.
        stayTimeout = 0.0f;
        RoadFreed();
    } else {
        stayTimeout -= dt;
    }
    Klaxon(dt);
    if ((model->position() - target).sqrMagnitude() < NextLaneDistance * NextLaneDistance) NextLane(true);

    // The share of the speed gap closed per step. Above 1 m/s it grows with the speed, so 10 m/s
    // gives 0.1; at or below that a fixed 0.1 lets a standing car pull away.
    float rate = velocity > 1.0f ? velocity / 100.0f : 0.1f;
    // Close obstacles make the car brake harder: a blocked car at 10 m/s falls to 7 in one step
    // instead of 9.
    if (Transform* obstacle = closestObsacle.get())
        if (Vector3::Distance(obstacle->position(), transform()->position()) < 3.0f) rate = 0.3f;
    velocity += (CalcCurrentCruiseVel() - velocity) * rate;

    const Vector3 heading = target - model->position();
    // Looks at the horizontal part only, so a target straight above or below, or already reached,
    // does not turn the model.
    if (Vector3(heading.x, 0.0f, heading.z).sqrMagnitude() > 1e-6f) {
        FakeWheels* fake = drivableVehicle ? drivableVehicle->FakeWheels.get() : nullptr;
        const Vector3 anchor = fake ? fake->transform()->position() : model->position();
        // The turn scales with the speed: 17 m/s covers a tenth of the remaining angle per step,
        // and a standing car does not turn on the spot.
        model->set_rotation(Quaternion::Slerp(model->rotation(), Quaternion::LookRotation(heading), velocity / 170.0f));
        // Shifts the model back by however far the turn moved the fake wheels, so the car pivots
        // about them and not about the model's origin.
        if (fake) model->set_position(model->position() + (anchor - fake->transform()->position()));
    }
    model->set_position(model->position() + model->forward() * velocity * dt);

    if (FakeWheels* fake = drivableVehicle ? drivableVehicle->FakeWheels.get() : nullptr)
        for (const Ref<Transform>& wheel : fake->FakeWheelsArray)
            if (Transform* w = wheel.get()) w->Rotate(Vector3::right, velocity * 1.5f, Space::Self);
    // Keeps the switched-off car at its offset below the model, because the speed limit and
    // despawn checks read the position of its body.
    if (DrivableVehicle* car = drivableVehicle.get()) car->transform()->set_localPosition(-StartLocalModelPosition);
    transform()->set_localRotation(Quaternion::identity);
    Vector3 p = model->position();
    // Catches a model floating more than 0.5 above both lane ends: with ends at 1 and 2, a height
    // of 2.6 is set to 1.5. A model below the lane is left as it is.
    if (p.y - target.y > 0.5f && p.y - startLine.y > 0.5f) {
        p.y = (target.y + startLine.y) * 0.5f;
        model->set_position(p);
    }
}

void TrafficDriver::PhysicsDrive() {
    Rigidbody* body = RootBody.get();
    DrivableVehicle* car = drivableVehicle.get();
    // Off the ground nothing here runs, so the block time and the klaxon stand still too.
    if (!isPhisicsActive || !IsControlled || !body || !car || !car->OnGround) return;
    // The step runs once per proc period and not per fixed step, so forces and timers scale with
    // that period.
    const float dt = CustomslowUpdateProc.updateTime;
    Klaxon(dt);
    Transform* bodyTransform = body->transform();
    if (stayTimeout <= 0.0f) {
        stayTimeout = 0.0f;
        RoadFreed();
        const Vector3 at = InitialPoint ? InitialPoint->position() : bodyTransform->position();
        // Probing right after the road is freed renews a lasting block within the same call. The
        // klaxon, which ran before, therefore doesn't see a gap and keeps counting.
        CheckIsRoadFree(at + bodyTransform->forward() * 2.0f, at + bodyTransform->forward() * 3.0f, 2.0f, 0.0f);
    } else {
        stayTimeout -= dt;
    }
    if ((bodyTransform->position() - target).sqrMagnitude() < NextLaneDistance * NextLaneDistance) NextLane(false);
    Vector3 direction = (target - bodyTransform->position()).normalized();
    // The cosine between heading and target direction; it slows the car down when it points away
    // from its target.
    float f = Vector3::Dot(direction, bodyTransform->forward());
    TrafficManager* manager = TrafficManager::TryInstance();
    const float lineSize = manager ? manager->RoadLineSize : 3.0f;
    // With a lane width of 3 the correction starts 0.3 units off the lane's line.
    if (FindDistanceFromPointToLine(bodyTransform->position(), startLine, target) > lineSize * LineFollowAccuracy) {
        const Vector3 n = Vector3::Cross((target - startLine).normalized(), Vector3::up);
        // Adds three times the sideways part of the direction to itself. On a level lane 0.1
        // sideways becomes 0.4 before normalizing, which steers the car back to the line sooner.
        // The halved f makes it do so at half speed.
        direction = (direction + n * ReturnToLineSpeed * Vector3::Dot(direction, n)).normalized();
        f *= 0.5f;
    }
    speed = Vector3::Dot(body->velocity(), bodyTransform->forward());
    // The lower bound of 0.02 keeps a small target speed when the car stands square to its target,
    // so that it can still creep round.
    const float dv = CalcCurrentCruiseVel() * std::max(std::fabs(f), MinSpeedValue) - speed;
    const float throttle = std::fabs(dv) > SpeedAccuracy ? (dv > 0.0f ? 1.0f : -1.0f) : 0.0f;
    // Braking means pushing against the present motion, forward or backward. Below 1 m/s the same
    // push counts as normal drive.
    const bool braking = throttle * speed < 0.0f && std::fabs(speed) > 1.0f;
    // Forces alone would leave a blocked car creeping, so below 1 m/s it is stopped outright and
    // held by the wheel brakes.
    if (roadBlocked && std::fabs(speed) < 1.0f) {
        body->set_velocity(Vector3::zero);
        velocity = 0.0f;
        SetWheelsBrake(brakeTorque, 0.0f);
        return;
    }
    // Releases the brake of an earlier stop. It also clears the motor torque, which is not set
    // again below while braking.
    SetWheelsBrake(0.0f, 0.0f);
    // Pull builds up at 0.8 per second, so full force returns 1.25 seconds after a stop; with a
    // period of 0.1 each call adds 0.08.
    accelerationImitation = CalcCurrentCruiseVel() == 0.0f ? 0.0f : std::min(1.0f, accelerationImitation + dt * AccelerationImitationRate);
    // Still holds the speed from the previous run here, as velocity is updated only at the end.
    const float brakeMultiplier = velocity > 5.0f ? 8.0f : OnBrakeForceMultiplier;
    // With the default pull and a period of 0.1, full throttle gives 30000, and braking from above
    // 5 m/s gives 240000.
    body->AddRelativeForce(Vector3::forward * throttle * static_cast<float>(pullForce) * dt *
                           (braking ? brakeMultiplier : accelerationImitation));
    const std::vector<WheelCollider*> wheels = Wheels();
    if (!braking && !wheels.empty())
        for (WheelCollider* wheel : wheels)
            wheel->motorTorque = 2.0f * accelerationImitation * throttle * static_cast<float>(engineTorque) /
                                 static_cast<float>(wheels.size()) * dt;
    // The sideways part of the wanted direction in the car's own frame, from -1 to 1, with
    // positive values to the right.
    const float steer = bodyTransform->InverseTransformDirection(direction).normalized().x;
    // The turning torque changes sign in reverse, as the same wheel angle then swings the car the
    // other way.
    body->AddRelativeTorque(Vector3::up * (speed < 0.0f ? -1.0f : 1.0f) * steer * static_cast<float>(rotateForce) * dt);
    const float topSpeed = 1.2f * car->MaxSpeed / 3.6f;
    // Steering narrows with speed: a MaxSpeed of 150 gives a topSpeed of 50 m/s, so at 25 m/s a
    // steer of 0.5 yields 15 of the 60 degrees. A MaxSpeed of 0 skips the division.
    const float angle = steer * static_cast<float>(steerMaxAngle) * (topSpeed > 0.0f ? 1.0f - std::fabs(speed) / topSpeed : 1.0f);
    car->SteerStabilization(angle);
    if (GameObject* wheelRoot = car->Wheels.get())
        if (SteeringWheels* steering = wheelRoot->GetComponent<SteeringWheels>())
            for (const Ref<WheelCollider>& wheel : steering->Wheels)
                if (WheelCollider* w = wheel.get()) w->steerAngle = angle;
    // Simple mode continues from this value after a switch.
    velocity = speed;
    if (Transform* model = Model()) model->set_localPosition(StartLocalModelPosition);
}

void TrafficDriver::CheckRoadObstaclesUpdate() {
    if (!IsControlled) return;
    if (isPhisicsActive) {
        // The look-ahead trigger grows with the speed and leans into the turn.
        if (auto* trigger = GetComponent<BoxCollider>()) {
            Vector3 size = trigger->size();
            // At 10 m/s the trigger is 12 units long; a slow or standing car keeps 2.
            size.z = std::max(CollideTriggerSpeedCoef * std::fabs(speed), MinTriggerSize);
            float angle = 0.0f;
            if (Rigidbody* body = RootBody.get())
                angle = Vector3::Angle(body->transform()->forward(), transform()->forward()) * 3.14f / 180.0f;
            Vector3 center = trigger->center();
            // Half the length puts the back face at the driver, so a 12 unit box covers 0 to 12.
            // An angle between body and driver moves it up to 1.5 units further ahead.
            center.z = size.z * 0.5f + std::sin(angle) * 1.5f;
            trigger->set_size(size);
            trigger->set_center(center);
        }
        return;
    }
    Transform* model = Model();
    if (!model) return;
    const Vector3 at = transform()->position();
    // The centre lies one radius ahead, so a probe of radius 2 covers the stretch from the driver
    // to 4 units in front.
    const Vector3 p1 = at + model->forward() * checkRadius;
    Vector3 p2 = p1;
    // Until the speed passes this bound p2 equals p1 and the probe is a sphere.
    if (velocity * RoadCheckTime > 2.0f * checkRadius / RoadCheckTime)
        p2 = at + model->forward() * (velocity * RoadCheckTime - checkRadius);
    CheckIsRoadFree(p1, p2, checkRadius, 0.0f);
}

void TrafficDriver::SlowUpdate() {
    DrivableVehicle* car = drivableVehicle.get();
    Rigidbody* body = RootBody.get();
    if (!car || !body) return;
    // A car that is tilted or more than 5 units off its lane gets its hold refilled, so simple
    // mode does not take over a car that lies on its side. This runs each second against a hold of
    // 3, so such a car is noticed before the hold ends.
    if (PhisicsCoolDownTime > 0.0f) {
        const Vector3 euler = body->transform()->eulerAngles();
        if (Fold(euler.z) > 5.0f || Fold(euler.x) > 45.0f ||
            FindDistanceFromPointToLine(transform()->position(), startLine, target) > 5.0f)
            PhisicsCoolDownTime = PhysicsHoldTime;
    }
    // Push-out: a car standing blocked in simple mode moves half a unit away from the first big
    // body that overlaps its model's box.
    // A model without a box is never pushed.
    Transform* model = Model();
    auto* box = model ? nonPhisicsModel->GetComponent<BoxCollider>() : nullptr;
    if (box && !isPhisicsActive && roadBlocked && velocity < 0.01f) {
        const std::vector<Collider*> hits = Physics::OverlapBox(transform()->position() + box->center(), box->size() * 0.5f,
                                                                model->rotation(), LayerMask::GetMask("BigDynamic"));
        Collider* first = nullptr;
        for (Collider* hit : hits)
            if (hit && !IsOwnCollider(*hit)) {
                first = hit;
                break;
            }
        // The goal lies opposite the obstacle: one directly to the right moves the model half a
        // unit left. With no overlap a push under way is cancelled.
        LerpModelTo = !first ? Vector3::zero
                             : model->position() - (first->transform()->position() - model->position()).normalized() / 2.0f;
    }

    SectorManager* sectors = SectorManager::Instance();
    const Vector3 position = body->transform()->position();
    if (sectors->IsInActiveSector(position)) return;
    // A car whose start point lies in an active sector gets 2 seconds after Init before it can be
    // removed.
    if (Time::timeSinceLevelLoad - initTime <= DespawnGrace && sectors->IsInActiveSector(initPoint)) return;
    CameraManager* cameras = CameraManager::Instance();
    if (cameras && cameras->IsInCameraFrustrum(position)) return;
    // The car has to be active and a root object again before it is handed back. The driver is
    // then moved from the model to the car, so that it goes along with it.
    SetPhisicsActive(true);
    transform()->SetParent(car->transform(), true);
    if (TrafficManager* manager = TrafficManager::TryInstance()) manager->TrafficVehicleOutOfRange(car, this);
}

} // namespace game
