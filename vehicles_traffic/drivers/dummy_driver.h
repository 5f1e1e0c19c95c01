#pragma once
// The visible AI driver seated in a vehicle: a pooled driver model posed in the seat with a
// damageable DriverStatus on its hips. Getting out (pulled out by the hero, a police officer
// leaving to chase on foot, a dead driver's corpse), a pooled NPC of the driver's kind takes
// the seat, waits out the getting-out at the car's exit point and then walks, fights or lies
// as a ragdoll; the dummy goes back to the pool. Thrown off (the hero's kick or rope, a crash),
// the seat is emptied at once and the NPC takes the seated pose and falls as its ragdoll.
#include "core/game.h"

namespace game {

class DriverStatus;
class DrivableVehicle;
class HitEntity;
class HumanoidStatusNPC;
class BaseNPC;

class DummyDriver : public Behaviour {
    COMPONENT(DummyDriver)
public:
    static constexpr float CorpseFallAnimationLength = 1.7f;
    static constexpr float GetOutAlarmRange = 20.0f;
    static constexpr float DropForce = 20000.0f;
    // The NPC's water height sits this far below the water surface the caller gives.
    static constexpr float WaterHightOffset = 1.6f;

    // editor values
    Ref<GameObject> DriverModel;             // the seated driver model (template)
    Ref<GameObject> DriverNPC;               // the NPC that takes the driver's place off the seat (template)
    Ref<GameObject> DriverVehStatusPrefab;   // the object carrying the DriverStatus (template)
    float getOutAnimationLength = 2.8f;

    // run-time state
    bool DriverDead = false;
    // The damageable status seated with the model.
    Ref<game::DriverStatus> DriverStatus;
    Ref<Transform> driverIdeal;
    Ref<GameObject> initedDriverModel;
    Ref<GameObject> driverStatusGO;
    Ref<DrivableVehicle> localDrivableVehicle;
    Ref<HumanoidStatusNPC> initedStatusNpc;
    bool driverOnVehicle = false;
    // Raised once when a getting-out completes, then cleared.
    Event<> DummyExitEvent;

    // A driver is seated: its pooled model, or, for a dummy without a model template, the
    // dummy itself while alive and shown.
    bool HaveDriver() const;
    HumanoidStatusNPC* InitedStatusNPC() const;

    // Takes a dummy of `driverTemplate` from the pool and seats it in `car`: it goes back to the
    // pool with the car while still in it, and gives back its model and status when it goes.
    // The car's status takes the driver's faction. None when the template or car is missing.
    static DummyDriver* SeatNew(DummyDriver* driverTemplate, DrivableVehicle* car);
    // Seats a pooled driver model in the vehicle, posed on its seated skeleton.
    void InitDriver(DrivableVehicle* drivableVehicle);
    // Gives back the model and the status object.
    void DeInitDriver();
    // Throws the driver off at once as a ragdoll pushed along `direction`; the NPC that takes
    // his place keeps the seat's health. Nothing without a seated driver or a vehicle.
    void DropRagdoll(HitEntity* disturber, const Vector3& direction, bool canWakeUp, bool isOnWater, float waterHight);
    // Starts the getting-out: pulled out when `force`, as a ragdoll that can get up after it
    // when `isReplaceOnRagdoll`; the disturber (if any) becomes the NPC's target, and the hero
    // pulling a driver out is a crime. Nothing without a seated driver or a vehicle, so a
    // second request during an exit is ignored.
    void InitOutOfVehicle(bool force, HitEntity* disturber, bool isReplaceOnRagdoll);
    // The seated driver died: posed dead, the vehicle stops, a police car lets its corpse out.
    void DriverDie();
    // Whether a getting-out is running.
    bool IsGettingOut() const { return gettingOut_; }
    // Returns the vehicle's traffic driver (if any) to the pool.
    void DeInitTrafficDriver();

    // Copies local position, rotation and scale from the ideal transform onto the model, then
    // down the children matched by name.
    static void CopyTransformRecurse(Transform* idealModelTransform, Transform* newModel);

private:
    DrivableVehicle* Vehicle() const;
    void ForgetStatusObject(GameObject* pooled);
    // Empties the seat and returns the dummy to the pool (or hides it when it is not pooled).
    void LeaveVehicle();
    Routine GetOut(Ref<BaseNPC> npc, bool force, Ref<HitEntity> disturber, bool isReplaceOnRagdoll, bool dead);
    // Takes the NPC as a pedestrian of the traffic when he is alive; frees the slot on his return.
    void AdoptAsPedestrian(BaseNPC* npc, bool alive);
    bool gettingOut_ = false;
    Ref<BaseNPC> exitNpc_;   // the NPC climbing out, while the getting-out runs
};

} // namespace game
