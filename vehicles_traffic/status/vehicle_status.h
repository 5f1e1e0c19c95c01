#pragma once
#include <array>
#include <utility>
#include <vector>

#include "character/damage/hit_entity.h"

namespace game {

class DrivableVehicle;
class IgnoreCollision;
class TrafficDriver;

// The damageable part of a vehicle, on a child of the vehicle's root with the vehicle's main
// collider. Weapons, explosions and collisions hit it. It shows smoke in four states by
// health, sets the vehicle on fire at critical health and burns it down (10 at ignition, then
// 10 a second) unless it is repaired, asks the player to repair his own vehicle with a
// rewarded video, and on death kills the driver, leaves a wreck, sets off an explosion and
// returns the vehicle to its pool. A vehicle taken back by the pool is reset here: alive,
// not burning, full health, no smoke, registered again with the entity registry.
class VehicleStatus : public HitEntity {
    COMPONENT(VehicleStatus)
public:
    enum class SmokeState { None = 0, Low = 1, Medium = 2, Critical = 3 };

    // A smoke effect template for one smoke state.
    struct Smoke {
        VehicleStatus::SmokeState SmokeState = VehicleStatus::SmokeState::None;
        Ref<GameObject> SmokeParticle;
    };

    // The upward push and the range of the random torque given to a fresh wreck.
    static constexpr float DeadVelocity = 250000.0f;
    // The sideways push on the hero's ragdoll when the vehicle explodes with him inside.
    static constexpr int CorpseVelocityPower = 10;
    // What a burning vehicle loses at ignition and then every BurnPeriod seconds.
    static constexpr float BurnDamage = 10.0f;
    static constexpr float BurnPeriod = 1.0f;
    // Health fraction -> smoke state, walked in this order: the first fraction below the
    // health gives the state.
    static constexpr std::array<std::pair<float, SmokeState>, 4> SmokeRates{{
        {0.7f, SmokeState::None},
        {0.5f, SmokeState::Low},
        {0.2f, SmokeState::Medium},
        {0.0f, SmokeState::Critical},
    }};

    VehicleStatus();

    // editor values
    bool IsArmored = false;                        // the driver of an armoured vehicle cannot be targeted
    std::vector<Ref<Collider>> AdditionalColliders; // more colliders the camera passes through while the hero drives
    Ref<GameObject> DestroyReplace;                // the wreck's template
    Vector3 DestroyOffset;                         // world offset of the wreck from the vehicle
    Ref<GameObject> SmokePoint;                    // where the smoke sits; without it the vehicle never smokes
    std::vector<Smoke> CarSmokes;                  // the smoke template of each state
    Ref<GameObject> Explosion;                     // the explosion's template
    float ReplacementDestroyTime = 5.0f;           // seconds before the wreck goes back to its pool

    // lifecycle
    void Start() override;
    void OnEnable() override;

    // HitEntity: alive, registered; full health and the smoke shown for it when `setUpHealth`.
    void Initialization(bool setUpHealth = true) override;
    // A hit: the hero's own vehicle first asks for a repair when the hit would leave it
    // critical (and stays unhurt until the player answers); then the damage, the smoke and,
    // at critical health, the fire. A hit after death changes nothing.
    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos, const Vector3& hitVector,
               float defenceReduction = 0.0f) override;
    // Death: for the robot hero's car form the heal help is offered first; else at once.
    void OnDie() override;

    // Health / maximum to the nearest tenth (a tie goes to the even tenth); 0 for a meter
    // without a maximum.
    float HealthProcent() const;
    // The vehicle's current driver status (none while nobody drives).
    HitEntity* GetVehicleDriver() const;
    // The state for a health fraction; the current state for a fraction of 0 or less.
    SmokeState CalculateSmokeState(float currentHpProcent) const;
    // The smoke template of the first CarSmokes entry with that state, or none.
    GameObject* GetCurrentSmoke(SmokeState state) const;
    // Shows the smoke of the state the health is in (nothing without SmokePoint).
    void UpdateSmokeState();
    // Sets the vehicle on fire: the engine of its driving controller dies and the burn
    // starts. Nothing while burning or when the status is not in the scene.
    void IgniteCar();
    // Reports the hero's attack on the vehicle's driver, if any.
    void WorsenRelations();
    // Adds health, updates the smoke, and puts out a fire (the engine runs again).
    void Repair(float amount);
    // The camera passes through this vehicle's colliders while the hero drives it.
    void SetCameraIgnoreCollision();
    void RemoveCameraIgnoreCollision();
    bool CameraIgnoresCollision() const { return !ignoreCollisionsInstance.empty(); }
    // The death action: nothing when `notDie` (a help saved the vehicle); else the driver
    // dies, the death is recorded, and the wreck and the explosion replace the vehicle.
    void OnDieAction(bool notDie);
    // Takes the exploded vehicle apart: the driver out, interior and smoke back, the hero
    // inside killed, the vehicle back to its pool.
    void DeInitOnExplosion();

    // The vehicle this status belongs to (found in the parents).
    DrivableVehicle* RootVehicle() const;
    // The vehicle's main collider: the one set in the editor, else the one on this object.
    Collider* GetMainCollider() const;

    // state, for the vehicle's other parts and for tools
    SmokeState CurrentSmokeState() const { return currentSmokeState; }
    bool IsBurning() const { return burned; }
    GameObject* CurrentSmoke() const { return currentSmoke.get(); }
    // The wreck left by the last death (none before one).
    GameObject* DestroyedObject() const { return destroyedObject.get(); }
    // Whether a repair offer for this vehicle is waiting for the player's answer.
    bool RepairOfferPending() const { return offerPending_; }

private:
    Routine Burn();
    void StopBurning();
    void OnRootReturnedToPool(GameObject* poolingObject);
    void HookPoolReturn();
    // Whether this vehicle is the one the hero sits in now.
    bool IsHeroVehicle() const;
    void OfferRepair();
    void OfferHeal();
    GameObject* Root() const;
    // The invisible driver of a traffic car, or none.
    TrafficDriver* RootTrafficDriver() const;
    void ReturnOrDestroy(GameObject* object) const;
    void KillDriver();
    void LeaveWreckAndExplode();

    Ref<DrivableVehicle> rootDrivableVehicle;
    SmokeState currentSmokeState = SmokeState::None;
    Ref<GameObject> rootObject;
    Ref<GameObject> destroyedObject;
    Ref<GameObject> currentSmoke;
    std::vector<Ref<ParticleSystem>> currentSmokeParticleSystems;
    bool burned = false;
    std::vector<Ref<IgnoreCollision>> ignoreCollisionsInstance;
    Coroutine burnRoutine_;
    // Counts the vehicle's lives (each pool return starts a new one): an answer to an offer
    // made in an earlier life changes nothing.
    int life_ = 0;
    bool offerPending_ = false;
    // Set while the death action runs, so nothing in it starts a second one.
    bool dying_ = false;
};

} // namespace game
