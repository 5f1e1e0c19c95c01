/*
 * Runs a motorcycle through pooling, the hero's ride and the AI rider's fall. Drive adds a frozen
 * roll axis, the rider trigger and a pooled gun to the base steps, and GetOut and DeInit give the
 * gun back. SetDummyDriver listens to the AI rider's damage event; such damage and hard collisions
 * both end in KnockOffAiRider, which drops the rider, frees the roll and returns the traffic
 * driver.
 */
#include "vehicles_traffic/vehicles/drivable_motorcycle.h"

#include <cmath>

#include "character/hero/player.h"
#include "character/sensors/water_sensor.h"
#include "core/pool/pool_manager.h"
#include "vehicles_traffic/controllers/vehicle_controller.h"
#include "vehicles_traffic/drivers/driver_status.h"
#include "vehicles_traffic/drivers/dummy_driver.h"
#include "vehicles_traffic/drivers/traffic_driver.h"
#include "vehicles_traffic/guns/motorcycle_gun_controller.h"
#include "vehicles_traffic/motorcycle/bike_trigger.h"
#include "vehicles_traffic/motorcycle/motorcycle_controller.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/traffic/traffic_manager.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"

namespace game {

// ---- pooling ----

void DrivableMotorcycle::Init() {
    if (VehicleStatus* status = GetVehicleStatus()) status->Initialization(true);
    ChangeBodyColor(BodyRenderers);
    // A Failure here costs the bike its return hook but lets the rest of Init run.
    try {
        PoolManager::Instance().AddBeforeReturnEvent(gameObject(),
                                                     PoolEventProcessor::PoolEvent(this, &DrivableMotorcycle::OnOwnReturn));
    } catch (const Failure&) {
    }
    if (Rigidbody* body = MainRigidbody()) {
        // The constraints are lifted while the centre of mass and inertia tensor are set, then put
        // back, so Init doesn't change whether the roll is frozen.
        const RigidbodyConstraints kept = body->constraints();
        body->set_constraints(RigidbodyConstraints::None);
        ApplyCenterOfMass(VehiclePoints.CenterOfMass.get());
        body->set_constraints(kept);
    }
}

// Runs before the bike goes back to the pool, so that it isn't stored with a frozen roll;
// recomputing the tensor also stops its spin.
void DrivableMotorcycle::OnOwnReturn(GameObject*) {
    CalculateInertiaTensor();
    ConstraintsSetup(false);
}

void DrivableMotorcycle::DeInit() {
    // The gun goes back while the controller is still attached. A later ReturnGun finds
    // gunControll empty and does nothing.
    ReturnGun();
    DrivableVehicle::DeInit();
}

// Replaces the base's speed and transformer tests: water alone keeps the hero off, and just when
// the periodic deep-water flag and the sensor agree.
bool DrivableMotorcycle::IsAbleToEnter() {
    return !(DeepInWater && WaterSensor && WaterSensor->InWater());
}

void DrivableMotorcycle::ConstraintsSetup(bool isin) {
    if (Rigidbody* body = MainRigidbody())
        body->set_constraints(isin ? RigidbodyConstraints::FreezeRotationZ : RigidbodyConstraints::None);
}

// Turns the roll towards minus half the steer and keeps pitch and yaw. A steer of 30 aims at -15;
// at a frame time of 0.02 the step is 0.3 of the way, so a roll of 0 becomes -4.5. LerpAngle takes
// the short way round, so 359 counts as -1.
void DrivableMotorcycle::SteerStabilization(float steer) {
    const Vector3 e = transform()->eulerAngles();
    transform()->set_rotation(Quaternion::Euler(e.x, e.y, Mathf::LerpAngle(e.z, -steer * 0.5f, Time::deltaTime * 15.0f)));
}

// Stronger than the base stop, which just brakes: the motor torque is cleared and the body's
// velocity zeroed as well.
void DrivableMotorcycle::StopVehicle() {
    for (WheelCollider* wheel : GetComponentsInChildren<WheelCollider>(true)) {
        wheel->motorTorque = 0.0f;
        wheel->brakeTorque = 400.0f;
    }
    if (Rigidbody* body = MainRigidbody()) body->set_velocity(Vector3::zero);
}

Vector3 DrivableMotorcycle::GetExitPosition(bool toLeft) {
    const auto& points = VehiclePoints.EnterFromPositions;
    // Left is entry point 0 here, while the base takes point 1 for left. When the wanted point is
    // missing, the base's own order and fallbacks apply.
    const std::size_t index = toLeft ? 0 : 1;
    if (index < points.size() && points[index]) return points[index]->position();
    return DrivableVehicle::GetExitPosition(toLeft);
}

// Returns true when both sides are blocked, unlike the base, which answers for the left side and
// the head; the offset then points straight up. With both sides free the offset stays zero. No
// head ray is cast, so horizontalCheckOnly has no effect.
bool DrivableMotorcycle::IsDoorBlockedOffset(int blockedLayerMask, Transform* driverTransform, Vector3& offset,
                                             bool horizontalCheckOnly) {
    (void)horizontalCheckOnly;
    offset = Vector3::zero;
    const float height = VehicleSpecificPrefab ? VehicleSpecificPrefab->MaxHeight : 0.0f;
    const Vector3 origin = transform()->position() + transform()->up() * (height * 0.5f);
    const Vector3 driver = driverTransform ? driverTransform->position() : transform()->position();
    const auto& points = VehiclePoints.EnterFromPositions;
    RaycastHit hit;
    const bool left = Physics::Raycast(origin, -transform()->right(), hit, ExitLeftMinDistance, blockedLayerMask);
    if (left && !points.empty() && points[0]) offset = points[0]->position() - driver;
    const bool right = Physics::Raycast(origin, transform()->right(), hit, ExitRightMinDistance, blockedLayerMask);
    if (right) {
        if (points.size() > 1 && points[1]) offset = points[1]->position() - driver;
        if (left) offset = Vector3::up * ExitUpMinDistance;
    }
    return left && right;
}

// ---- the hero rides ----

void DrivableMotorcycle::Drive(Player* newDriver) {
    DrivableVehicle::Drive(newDriver);
    ApplyCenterOfMass(VehiclePoints.CenterOfMass.get());
    ConstraintsSetup(true);
    if (BikeTrigger) {
        BikeTrigger->SetController(controller.get());
        BikeTrigger->set_enabled(true);
        BikeTrigger->gameObject()->SetActive(true);
    }
    // The traffic manager's shared gun template, when it has one, replaces the template set on the
    // bike.
    if (TrafficManager* traffic = TrafficManager::TryInstance(); traffic && traffic->MotorcycleGunController)
        if (auto* shared = traffic->MotorcycleGunController->GetComponent<MotorcycleGunController>()) GunController = shared;
    // A gun already out is kept, so driving again doesn't take a second one from the pool.
    if (!GunController || gunControll) return;
    PoolManager& pool = PoolManager::Instance();
    MotorcycleGunController* gun = pool.GetFromPool(GunController.get());
    if (!gun) return;
    // The hook holds a Ref and tests it, because the gun may be destroyed before the hook runs.
    pool.AddBeforeReturnEvent(gun, PoolEventProcessor::PoolEvent([gun = Ref<MotorcycleGunController>(gun)](GameObject*) {
                                  if (gun) gun->DeInit();
                              }));
    gun->transform()->SetParent(transform(), false);
    gun->transform()->set_localPosition(Vector3::zero);
    gun->transform()->set_localRotation(Quaternion::identity);
    gunControll = gun;
    gun->Init(this, newDriver);
}

void DrivableMotorcycle::ReturnGun() {
    MotorcycleGunController* gun = gunControll.get();
    // Cleared before the gun is touched, so a nested call finds nothing to return. The pool hook
    // set in Drive also calls DeInit, so the gun's DeInit has to bear being run twice.
    gunControll = nullptr;
    if (!gun) return;
    gun->DeInit();
    bool returned = false;
    try {
        returned = PoolManager::Instance().ReturnToPool(gun);
    } catch (const Failure&) {
    }
    if (!returned) Destroy(gun->gameObject());
}

void DrivableMotorcycle::GetOut() {
    ReturnGun();
    DrivableVehicle::GetOut();
    if (BikeTrigger) BikeTrigger->set_enabled(false);
}

// ---- contacts and the AI rider ----

void DrivableMotorcycle::OnCollisionEnter(const Collision& c) {
    DrivableVehicle::OnCollisionEnter(c);
    if (c.contactCount() == 0) return;
    const ContactPoint first = c.GetContact(0);
    // Just the speed along the contact normal counts: an impact at 12, 60 degrees off the normal,
    // gives 6 and passes the limit of 5, while one at 8 gives 4 and doesn't.
    const float normalSpeed = Vector3::Dot(c.relativeVelocity, first.normal);
    if (auto* ride = dynamic_cast<MotorcycleController*>(controller.get())) ride->DropFromSpeed(normalSpeed);
    if (normalSpeed > SpeedForDrop && DummyDriver && DummyDriver->HaveDriver()) {
        HitEntity* disturber = nullptr;
        if (Collider* other = c.collider.get()) {
            // The status may sit below or above the collider that was hit. Without one, as with a
            // plain obstacle, the rider falls with no disturber.
            VehicleStatus* status = other->GetComponentInChildren<VehicleStatus>();
            if (!status) status = other->GetComponentInParent<VehicleStatus>();
            if (status) disturber = status->GetVehicleDriver();
        }
        KnockOffAiRider(disturber, first.normal);
    }
}

void DrivableMotorcycle::KnockOffAiRider(HitEntity* disturber, const Vector3& direction) {
    game::DummyDriver* rider = DummyDriver.get();
    if (!rider) return;
    // The rider is dropped before the traffic driver goes back, while the bike still has both.
    rider->DropRagdoll(disturber, direction, !rider->DriverDead, false, 0.0f);
    ConstraintsSetup(false);
    CalculateInertiaTensor();
    if (TrafficDriver* trafficDriver = td.get()) {
        // Cleared first, so code run by the return sees a bike without a traffic driver.
        td = nullptr;
        bool returned = false;
        try {
            returned = PoolManager::Instance().ReturnToPool(trafficDriver->gameObject());
        } catch (const Failure&) {
        }
        if (!returned) Destroy(trafficDriver->gameObject());
    }
}

// Damage without an owner, or one that isn't finite, doesn't unseat the rider. The push points
// from the owner to the rider, with length damage * 0.003, so 100 damage gives 0.3. If both stand
// on the same spot there is no direction to take, and the bike's forward axis serves instead.
void DrivableMotorcycle::OnDriverStatusDamageEvent(float damage, HitEntity* owner) {
    game::DummyDriver* rider = DummyDriver.get();
    if (!rider || !owner || !rider->HaveDriver() || !std::isfinite(damage)) return;
    Vector3 away = owner->transform()->position() - rider->transform()->position();
    away = away.sqrMagnitude() > 0.0f ? away.normalized() : transform()->forward();
    KnockOffAiRider(owner, -away * damage * DamageForDropMultipler);
}

void DrivableMotorcycle::SetDummyDriver(game::DummyDriver* newDriver) {
    DrivableVehicle::SetDummyDriver(newDriver);
    if (!newDriver) return;
    // The former rider's subscription ends first, so damage to him can no longer knock off the new
    // one.
    if (DriverStatus* old = hookedStatus_.get()) old->DamageEvent.Unsubscribe(riderDamageToken_);
    hookedStatus_ = newDriver->DriverStatus;
    if (DriverStatus* status = hookedStatus_.get())
        riderDamageToken_ = status->DamageEvent.Subscribe(this, &DrivableMotorcycle::OnDriverStatusDamageEvent);
    try {
        PoolManager& pool = PoolManager::Instance();
        // This hook comes on top of the one set by the base, which clears DummyDriver; this one
        // drops the damage subscription.
        if (pool.InUse(newDriver->gameObject()))
            pool.AddBeforeReturnEvent(newDriver->gameObject(),
                                      PoolEventProcessor::PoolEvent(this, &DrivableMotorcycle::OnRiderReturned));
    } catch (const Failure&) {
    }
}

void DrivableMotorcycle::OnRiderReturned(GameObject*) {
    if (DriverStatus* status = hookedStatus_.get()) status->DamageEvent.Unsubscribe(riderDamageToken_);
    hookedStatus_ = nullptr;
    // With a controller attached the roll stays frozen, because the bike is being ridden.
    if (!controller) {
        ConstraintsSetup(false);
        CalculateInertiaTensor();
    }
}

void DrivableMotorcycle::OnCollisionSpecific(const Collision& col) { (void)col; }

} // namespace game
