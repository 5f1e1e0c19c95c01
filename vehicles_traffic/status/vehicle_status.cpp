/*
 * Takes a vehicle from its first damage through smoke and fire to a wreck, and makes it fresh
 * again for the pool. OnHit applies damage, turns the remaining health into a smoke state and sets
 * the car alight when that is Critical; the fire then sends its own damage back through OnHit.
 * Death runs from OnDie through OnDieAction to the wreck, the explosion and the return of the
 * vehicle. Calls on the way can give the vehicle back or be answered much later, so the steps that
 * follow them compare a saved copy of life_ and stop when it no longer matches.
 */
#include "vehicles_traffic/status/vehicle_status.h"

#include <cmath>
#include <string>

#include "ads_bridge/rewards/helpfull_ads_manager.h"
#include "camera_input/collision/ignore_collision.h"
#include "character/factions/factions_manager.h"
#include "character/hero/player.h"
#include "character/vehicles/player_interactions_manager.h"
#include "combat/explosions/explosion.h"
#include "combat/registry/entity_manager.h"
#include "core/pool/pool_or_none.h"
#include "vehicles_traffic/controllers/vehicle_controller.h"
#include "vehicles_traffic/drivers/driver_status.h"
#include "vehicles_traffic/drivers/traffic_driver.h"
#include "vehicles_traffic/status/destroyed_car.h"
#include "vehicles_traffic/vehicles/car_details.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

namespace {

const char* StateName(VehicleStatus::SmokeState state) {
    switch (state) {
        case VehicleStatus::SmokeState::None: return "None";
        case VehicleStatus::SmokeState::Low: return "Low";
        case VehicleStatus::SmokeState::Medium: return "Medium";
        case VehicleStatus::SmokeState::Critical: return "Critical";
    }
    return "None";
}

// A fraction to the nearest tenth, a tie going to the even tenth.
float ToTenth(float fraction) { return static_cast<float>(std::nearbyint(static_cast<double>(fraction) * 10.0) / 10.0); }

Player* Hero() {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    return interactions ? interactions->Player() : nullptr;
}

// The hero himself, or the seat status that carries him while he drives (collisions report
// the driver's seat as the one who hit).
bool IsHero(const HitEntity* entity) {
    if (!entity) return false;
    Player* hero = Hero();
    if (!hero) return false;
    if (entity == hero) return true;
    const auto* seat = dynamic_cast<const DriverStatus*>(entity);
    return seat && seat->DriverObject.get() == hero->gameObject();
}

} // namespace

// A vehicle placed in the scene without the pool stands at full health.
VehicleStatus::VehicleStatus() {
    HitEffect = HitEffectType::Sparks;
    Health.Current = Health.Max;
}

// ---- lifecycle ----

void VehicleStatus::Start() { Initialization(false); }

// The order matters: Root() uses rootDrivableVehicle, and the pool callback is registered for
// rootObject.
void VehicleStatus::OnEnable() {
    rootDrivableVehicle = GetComponentInParent<DrivableVehicle>();
    rootObject = Root();
    HookPoolReturn();
}

void VehicleStatus::HookPoolReturn() {
    // One registration a life: the pool keeps equal callbacks once.
    if (PoolManager* pool = PoolOrNone(); pool && rootObject)
        pool->AddBeforeReturnEvent(rootObject.get(), PoolEventProcessor::PoolEvent(this, &VehicleStatus::OnRootReturnedToPool));
}

// Raising life_ cuts off whatever still belongs to the last life. If the vehicle goes back in life
// 4 while an offer is open, the answer compares its 4 with 5 and does nothing; an OnHit or
// OnDieAction further up the call stack stops in the same way.
void VehicleStatus::OnRootReturnedToPool(GameObject*) {
    // However the vehicle left (exploded, out of range, taken back while burning), it comes
    // out of the pool again as new.
    ++life_;
    offerPending_ = false;
    dying_ = false;
    StopBurning();
    Dead = false;
    Immortal = false;
    Health.Setup();
    EntityManager::Instance().Register(this);
    UpdateSmokeState();
}

void VehicleStatus::Initialization(bool setUpHealth) {
    HitEntity::Initialization(setUpHealth);   // fills the health when asked
    if (setUpHealth) UpdateSmokeState();
    Dead = false;
    if (!MainCollider) MainCollider = GetComponent<Collider>();
}

// ---- taking hits ----

float VehicleStatus::HealthProcent() const {
    if (!(Health.Max > 0.0f) || !std::isfinite(Health.Max) || !std::isfinite(Health.Current)) return 0.0f;
    // 37 of 100 becomes 0.4, and 25 of 100 becomes 0.2, since 2.5 is a tie and goes to the even 2.
    return ToTenth(Health.Current / Health.Max);
}

VehicleStatus::SmokeState VehicleStatus::CalculateSmokeState(float currentHpProcent) const {
    // The first rate in stored order whose fraction lies strictly below the health wins, so the
    // order of SmokeRates is part of the result. A fraction that passes no rate keeps the present
    // state.
    for (const auto& [fraction, state] : SmokeRates)
        if (currentHpProcent > fraction) return state;
    return currentSmokeState;
}

GameObject* VehicleStatus::GetCurrentSmoke(SmokeState state) const {
    for (const Smoke& smoke : CarSmokes)
        if (smoke.SmokeState == state) return smoke.SmokeParticle.get();
    return nullptr;
}

bool VehicleStatus::IsHeroVehicle() const {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    DrivableVehicle* vehicle = rootDrivableVehicle ? rootDrivableVehicle.get() : RootVehicle();
    return interactions && vehicle && interactions->inVehicle && interactions->LastDrivableVehicle.get() == vehicle;
}

void VehicleStatus::OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                          const Vector3& hitVector, float defenceReduction) {
    if (Dead) {
        Debug::Log("VehicleStatus " + gameObject()->name + ": a hit after its death changes nothing");
        return;
    }
    if (!gameObject()->activeInHierarchy()) {
        Debug::Log("VehicleStatus " + gameObject()->name + ": a hit while it is out of the scene changes nothing");
        return;
    }
    if (!std::isfinite(damage) || !std::isfinite(defenceReduction)) {
        ApplyHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);   // refused there, with its log line
        return;
    }
    // ApplyHit and a repair offer can end in death or a return to the pool before they come back.
    // The copy lets the code below tell this vehicle from the same object already reset for its
    // next use, where Dead is false again.
    const int life = life_;
    if (IsHeroVehicle()) {
        Player* hero = Hero();
        const bool robot = hero && hero->IsTransformer;
        // Foretells the health after this hit from the raw damage: 30 of 100 with damage 12 gives
        // 0.18, rounded to 0.2. The floor of 0.1 keeps a deadly hit off zero or below, where no
        // rate might match and the old state would come back in place of the coming one.
        const float left = Health.Max > 0.0f ? ToTenth((Health.Current - damage) / Health.Max) : 0.0f;
        const SmokeState predicted = CalculateSmokeState(std::max(left, 0.1f));
        if (!robot && predicted == SmokeState::Critical && HelpfullAdsManager::Find()) {
            Immortal = true;
            OfferRepair();
            // A refusal answered at once has destroyed the vehicle already.
            if (life != life_ || Dead) return;
        }
        ApplyHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
        // A robot hero's vehicle takes the damage but gets no smoke or fire from it here.
        if (robot || life != life_ || Dead) return;
        UpdateSmokeState();
        if (currentSmokeState == SmokeState::Critical) IgniteCar();
        return;
    }
    ApplyHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    if (life != life_ || Dead) return;
    UpdateSmokeState();
    if (currentSmokeState == SmokeState::Critical) IgniteCar();
    // A hit that left the vehicle dead has returned above and does not get here; the hero's guilt
    // for the driver is then weighed in KillDriver.
    if (IsHero(owner)) WorsenRelations();
}

void VehicleStatus::OfferRepair() {
    // One offer at a time: a second hit while the player decides must not read as a refusal.
    if (offerPending_) return;
    HelpfullAdsManager* ads = HelpfullAdsManager::Find();
    if (!ads) return;
    // Set before the call, because the answer may come during it and clears the flag; set
    // afterwards, it would stay up and block later offers.
    offerPending_ = true;
    const int life = life_;
    Ref<VehicleStatus> self(this);
    ads->OfferAssistance(HelpfullAdsType::VehicleRepair, [self, life](bool accepted) {
        // The Ref shows whether the object is gone, the life number whether it has been reused;
        // either makes the answer void. A refusal goes to OnDie whatever health is left.
        VehicleStatus* status = self.get();
        if (!status || status->life_ != life) return;   // the vehicle has gone back to its pool meanwhile
        status->offerPending_ = false;
        status->Immortal = false;
        // Accepted, the help has repaired the vehicle.
        if (!accepted) status->OnDie();
    }, true);
}

void VehicleStatus::WorsenRelations() {
    HitEntity* driver = GetVehicleDriver();
    if (!driver) return;
    if (FactionsManager* factions = FactionsManager::TryInstance()) factions->PlayerAttackHuman(driver);
}

// ---- smoke and fire ----

void VehicleStatus::UpdateSmokeState() {
    // Without a smoke point the state is not updated at all, so such a vehicle does not reach
    // Critical here and OnHit does not set it alight.
    if (!SmokePoint) return;
    const SmokeState next = CalculateSmokeState(HealthProcent());
    if (next == currentSmokeState) return;
    if (next != SmokeState::None) Debug::Log("Vehicle " + Root()->name + " smokes: " + StateName(next));
    // Stored before the smoke is fetched: if the pool gives none, the attempt is not repeated
    // until the state changes again.
    currentSmokeState = next;

    for (const Ref<ParticleSystem>& particles : currentSmokeParticleSystems)
        if (particles) particles->Stop();
    currentSmokeParticleSystems.clear();
    if (GameObject* old = currentSmoke.get()) {
        currentSmoke = nullptr;
        ReturnOrDestroy(old);
    }

    GameObject* smokeTemplate = GetCurrentSmoke(next);
    if (!smokeTemplate) return;
    PoolManager* pool = PoolOrNone();
    GameObject* smoke = pool ? pool->GetFromPool(smokeTemplate) : nullptr;
    if (!smoke) {
        Debug::LogWarning("Vehicle " + Root()->name + ": no pool for its smoke " + smokeTemplate->name);
        return;
    }
    smoke->transform()->SetParent(SmokePoint->transform(), false);
    smoke->transform()->set_localPosition(Vector3::zero);
    smoke->transform()->set_localEulerAngles(Vector3::zero);
    currentSmoke = smoke;
    for (ParticleSystem* particles : smoke->GetComponentsInChildren<ParticleSystem>(true)) {
        particles->Play();
        currentSmokeParticleSystems.emplace_back(particles);
    }
}

void VehicleStatus::IgniteCar() {
    if (!gameObject()->activeInHierarchy() || burned) return;
    // Set before Burn starts: its loop tests the flag, and its first hit comes back through OnHit
    // to this method, where the flag stops a second fire from being lit.
    burned = true;
    Debug::Log("Vehicle " + Root()->name + " is on fire");
    if (VehicleController* controller = Root()->GetComponentInChildren<VehicleController>()) controller->DisableEngine();
    // A traffic car's engine is its invisible driver: it stops and brakes where it is.
    if (TrafficDriver* driver = RootTrafficDriver(); driver && driver->IsControlled) driver->DisableControll();
    burnRoutine_ = StartCoroutine(Burn());
}

Routine VehicleStatus::Burn() {
    // The first hit at once, then one a period, until the vehicle dies or is repaired.
    while (burned && !Dead) {
        // No owner is passed, so fire damage is not charged to the hero; it goes through OnHit so
        // that smoke, repair offers and death work as for other hits.
        OnHit(DamageType::Instant, nullptr, BurnDamage, transform()->position(), transform()->up(), 0.0f);
        if (!burned || Dead) co_return;
        co_await WaitForSeconds(BurnPeriod);
    }
}

TrafficDriver* VehicleStatus::RootTrafficDriver() const {
    DrivableVehicle* vehicle = rootDrivableVehicle.get();
    if (!vehicle) vehicle = Root()->GetComponent<DrivableVehicle>();
    return vehicle ? vehicle->td.get() : nullptr;
}

void VehicleStatus::StopBurning() {
    if (burnRoutine_) StopCoroutine(burnRoutine_);
    burnRoutine_ = Coroutine();
    burned = false;
}

void VehicleStatus::Repair(float amount) {
    if (!std::isfinite(amount)) {
        Debug::LogWarning("VehicleStatus " + gameObject()->name + ": a repair that is not a finite number was ignored");
        return;
    }
    if (Dead) {
        Debug::LogWarning("VehicleStatus " + gameObject()->name + ": a destroyed vehicle is not repaired");
        return;
    }
    const float before = Health.Current;
    Health.Change(amount);
    Debug::Log("Vehicle " + Root()->name + " is repaired: health " + std::to_string(static_cast<int>(before)) + " -> " +
               std::to_string(static_cast<int>(Health.Current)) + " of " + std::to_string(static_cast<int>(Health.Max)));
    UpdateSmokeState();
    // The fire goes out whatever the amount was, even if the state is still Critical. A later hit
    // that leaves it Critical lights the car again.
    if (burned) {
        if (VehicleController* controller = Root()->GetComponentInChildren<VehicleController>()) controller->EnableEngine();
        if (TrafficDriver* driver = RootTrafficDriver(); driver && driver->drivableVehicle) driver->IsControlled = true;
        StopBurning();
        Debug::Log("Vehicle " + Root()->name + ": the fire is out");
    }
}

// ---- the camera ----

void VehicleStatus::SetCameraIgnoreCollision() {
    // Markers are kept in the list so that exactly these are destroyed later; the pool callback
    // below does that when the vehicle goes back, and holds a Ref because the component may be
    // gone by then.
    auto mark = [this](GameObject* object) {
        if (!object) return;
        ignoreCollisionsInstance.emplace_back(object->AddComponent<IgnoreCollision>());
    };
    mark(gameObject());
    for (const Ref<Collider>& collider : AdditionalColliders)
        if (collider) mark(collider->gameObject());
    if (PoolManager* pool = PoolOrNone(); pool && rootObject)
        pool->AddBeforeReturnEvent(rootObject.get(), PoolEventProcessor::PoolEvent([self = Ref<VehicleStatus>(this)](GameObject*) {
            if (VehicleStatus* status = self.get()) status->RemoveCameraIgnoreCollision();
        }));
}

void VehicleStatus::RemoveCameraIgnoreCollision() {
    for (const Ref<IgnoreCollision>& marker : ignoreCollisionsInstance)
        if (IgnoreCollision* m = marker.get()) Destroy(m);
    ignoreCollisionsInstance.clear();
}

// ---- death ----

void VehicleStatus::OnDie() {
    Player* hero = Hero();
    if (hero && hero->IsTransformer && IsHeroVehicle() && HelpfullAdsManager::Find()) {
        OfferHeal();
        return;
    }
    OnDieAction(false);
}

void VehicleStatus::OfferHeal() {
    if (offerPending_) return;
    HelpfullAdsManager* ads = HelpfullAdsManager::Find();
    if (!ads) return;
    // Shares the flag with OfferRepair, so the two offers are not open together. Accepting passes
    // true, which makes OnDieAction return without doing anything; refusing runs the death.
    offerPending_ = true;
    const int life = life_;
    Ref<VehicleStatus> self(this);
    ads->OfferAssistance(HelpfullAdsType::Heal, [self, life](bool accepted) {
        VehicleStatus* status = self.get();
        if (!status || status->life_ != life) return;
        status->offerPending_ = false;
        status->OnDieAction(accepted);
    }, true);
}

void VehicleStatus::OnDieAction(bool notDie) {
    if (notDie) return;
    // Dead, dying, or back in its pool (taken apart after an earlier death): once is enough.
    if (Dead || dying_ || !gameObject()->activeInHierarchy()) {
        Debug::LogWarning("VehicleStatus " + gameObject()->name + ": already destroyed; it is not destroyed again");
        return;
    }
    // Guards against a second death started from inside KillDriver or BaseDie, while this one is
    // still at work.
    dying_ = true;
    const int life = life_;
    // The driver goes first, while he is still in the seat: a listener in BaseDie may give the
    // vehicle back.
    KillDriver();
    BaseDie();
    if (life != life_) return;   // a listener of the death has given the vehicle back already
    Debug::Log("Vehicle " + Root()->name + " is destroyed");
    if (DestroyReplace && Explosion) {
        LeaveWreckAndExplode();
    } else {
        Debug::LogWarning("Vehicle " + Root()->name + ": no wreck or explosion set; it stays where it died");
        StopBurning();
    }
    // Returning to the pool has cleared the flag already, and in a new life it is no longer this
    // call's to change.
    if (life == life_) dying_ = false;
}

void VehicleStatus::KillDriver() {
    DrivableVehicle* vehicle = rootDrivableVehicle ? rootDrivableVehicle.get() : RootVehicle();
    HitEntity* driver = vehicle ? vehicle->CurrentDriver.get() : nullptr;
    if (!driver) return;
    // A driver already killed, or already out of the seat (pulled out, back in his pool),
    // is left alone.
    if (driver->Dead) {
        Debug::Log("Vehicle " + Root()->name + ": its driver is dead already");
        return;
    }
    if (!driver->transform()->IsChildOf(Root()->transform())) {
        Debug::Log("Vehicle " + Root()->name + ": its driver has left the seat");
        return;
    }
    HitEntity* owner = LastHitOwner.get();
    driver->LastHitOwner = owner;
    // The hero killing a driver is a crime; the hero's own seat is not a victim.
    if (IsHero(owner) && !IsHero(driver))
        if (FactionsManager* factions = FactionsManager::TryInstance()) factions->CommitedACrime();
    driver->Die(owner);
}

void VehicleStatus::LeaveWreckAndExplode() {
    PoolManager* pool = PoolOrNone();
    if (!pool) {
        Debug::LogWarning("Vehicle " + Root()->name + ": no pool for its wreck and explosion");
        StopBurning();
        return;
    }
    Transform* root = Root()->transform();
    const Vector3 position = root->position();
    const Quaternion rotation = root->rotation();

    GameObject* wreck = pool->GetFromPool(DestroyReplace.get(), position + DestroyOffset, rotation);
    destroyedObject = wreck;
    if (wreck) {
        if (auto* body = wreck->GetComponent<Rigidbody>()) {
            body->AddForce(Vector3::up * DeadVelocity);
            // The push grows with the last damage: a hit vector of length 1 and damage 50 add a
            // force of 50 along it, on top of the lift and a random spin.
            body->AddForce(LastHitVector * LastDamage);
            body->AddTorque(Vector3(Random::Range(-DeadVelocity, DeadVelocity), Random::Range(-DeadVelocity, DeadVelocity),
                                    Random::Range(-DeadVelocity, DeadVelocity)));
        }
        // A wreck that sheds wheels times its own return, because it must gather them first; the
        // pool's delayed return serves one without this component.
        if (auto* destroyed = wreck->GetComponent<DestroyedCar>()) {
            destroyed->Init();
            destroyed->DeInitWithDelay(ReplacementDestroyTime);
        } else {
            pool->ReturnToPoolWithDelay(wreck, ReplacementDestroyTime);
        }
    }

    if (GameObject* blast = pool->GetFromPool(Explosion.get(), position, rotation)) {
        // The namespace is needed, since inside this class the plain name means the Explosion
        // member.
        if (auto* explosion = blast->GetComponent<game::Explosion>()) {
            std::vector<GameObject*> ignored{gameObject()};
            if (wreck) ignored.push_back(wreck);
            explosion->Init(LastHitOwner.get(), ignored);
        } else {
            Debug::LogWarning("Vehicle " + Root()->name + ": its explosion template " + blast->name + " has no Explosion");
            ReturnOrDestroy(blast);
        }
    }
    Debug::Log("Vehicle " + Root()->name + " explodes" + (wreck ? " into " + wreck->name : std::string()));
    // Last, because it gives the vehicle back, and the steps above still read its position, last
    // hit and killer.
    DeInitOnExplosion();
}

void VehicleStatus::DeInitOnExplosion() {
    GameObject* rootGo = Root();
    Transform* root = rootGo->transform();
    Player* hero = Hero();
    // Seen before the vehicle hands the hero out: the hero inside dies with it.
    const bool heroInside = hero && hero->transform()->IsChildOf(root);
    DrivableVehicle* vehicle = rootDrivableVehicle ? rootDrivableVehicle.get() : RootVehicle();
    const Vector3 right = root->right();

    if (vehicle) {
        vehicle->GetOut();
        vehicle->DeInit();
    }
    // The interior and the smoke are given up separately, before the root, so that they do not go
    // into the pool as children of the vehicle.
    if (CarSpecific* interior = rootGo->GetComponentInChildren<CarSpecific>(true)) ReturnOrDestroy(interior->gameObject());
    for (const Ref<ParticleSystem>& particles : currentSmokeParticleSystems)
        if (particles) particles->Stop();
    currentSmokeParticleSystems.clear();
    if (GameObject* smoke = currentSmoke.get()) {
        currentSmoke = nullptr;
        ReturnOrDestroy(smoke);
    }
    StopBurning();

    if (heroInside && hero) {
        // If GetOut has left him attached, he would go into the pool with the vehicle.
        if (hero->transform()->IsChildOf(root)) hero->transform()->SetParent(nullptr, true);
        // One unit to the vehicle's left: with right = (1, 0, 0), a hero at x = 10 lands at x = 9.
        hero->transform()->set_position(hero->transform()->position() - right);
        hero->Die();
        if (!hero->IsTransformer)
            if (GameObject* ragdoll = hero->GetCurrentRagdoll())
                for (Rigidbody* body : ragdoll->GetComponentsInChildren<Rigidbody>())
                    body->AddForce(-right * static_cast<float>(CorpseVelocityPower));
        if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) interactions->ResetGetInOutButtons();
    }

    PoolManager* pool = PoolOrNone();
    // A successful return runs the callback registered in HookPoolReturn, which resets the state
    // and raises life_, so OnDieAction sees another life afterwards.
    if (!pool || !pool->ReturnToPool(rootGo)) {
        // A vehicle the pool does not hold stays in the scene, dead and switched off.
        Debug::LogWarning("Vehicle " + rootGo->name + ": not a pooled vehicle; it is switched off instead");
        rootGo->SetActive(false);
    }
}

// ---- helpers ----

HitEntity* VehicleStatus::GetVehicleDriver() const {
    DrivableVehicle* vehicle = rootDrivableVehicle ? rootDrivableVehicle.get() : RootVehicle();
    return vehicle ? vehicle->CurrentDriver.get() : nullptr;
}

DrivableVehicle* VehicleStatus::RootVehicle() const { return GetComponentInParent<DrivableVehicle>(); }

Collider* VehicleStatus::GetMainCollider() const {
    if (MainCollider) return MainCollider.get();
    return GetComponent<Collider>();
}

GameObject* VehicleStatus::Root() const {
    // Without a DrivableVehicle above it, the top of the hierarchy stands in, so pool calls and
    // log lines still have an object.
    if (DrivableVehicle* vehicle = rootDrivableVehicle ? rootDrivableVehicle.get() : RootVehicle()) return vehicle->gameObject();
    return transform()->root()->gameObject();
}

void VehicleStatus::ReturnOrDestroy(GameObject* object) const {
    if (!object) return;
    PoolManager* pool = PoolOrNone();
    // False from the pool means it did not take the object, which is then destroyed. The callers
    // that hold the smoke in currentSmoke clear that reference first.
    if (!pool || !pool->ReturnToPool(object)) Destroy(object);
}

} // namespace game
