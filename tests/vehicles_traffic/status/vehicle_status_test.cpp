// A vehicle's damageable part: the smoke it shows by health, the fire at critical health, the
// repair offer for the hero's own car, and its death: the driver killed, the crime charged,
// the wreck and the blast, the vehicle back in its pool and as new there.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads_bridge/rewards/helpfull_ads_manager.h"
#include "camera_input/collision/ignore_collision.h"
#include "character/factions/factions_manager.h"
#include "combat/explosions/explosion.h"
#include "combat/registry/entity_manager.h"
#include "tests/character/vehicles/interactions_fixture.h"
#include "vehicles_traffic/status/destroyed_car.h"

using namespace platform;
using namespace game;

namespace {

using State = VehicleStatus::SmokeState;

// Puts a pooled car through damage, repair and death by calling its status directly, then looks at
// what changes around it: the smoke and wreck copies in use, the driver, the police's relations, a
// neighbour's health. SetUp takes the status from the fixture's car, and the helpers add hits, a
// counting neighbour, a seated driver or a relations table as a test needs them. A death runs its
// course inside the hit that causes it, so its results are checked before the next step, while
// burning and the wreck's return need Frames. A car that comes back out of its pool is the same
// object with its state reset, so state from its earlier life must not reach it.
class VehicleStatusTest : public fixtures::InteractionsTest {
protected:
    void SetUp() override {
        // The base goes first because the car, the hero and the pool used here come from it.
        InteractionsTest::SetUp();
        status = car->GetVehicleStatus();
        ASSERT_NE(status, nullptr);
        // The damage figures in the tests are worked out from 200, so another maximum stops them
        // here instead of failing later in less obvious places.
        ASSERT_EQ(status->Health.Max, 200.0f) << "the content's car";
        hero->transform()->set_position({0, 0, 60});   // out of the blast's reach
        Frames(1);
    }

    // A bullet of `damage` from `owner` on the car's bonnet.
    void Shoot(VehicleStatus* target, float damage, HitEntity* owner = nullptr) {
        target->OnHit(DamageType::Bullet, owner, damage, target->transform()->position(), Vector3::forward, 0.0f);
    }
    // A name the pool has no configuration for counts as zero, so a test can ask about a smoke or
    // a wreck before one was ever taken.
    int InUse(const char* pool) const {
        const auto* config = this->pool->ConfigOf(pool);
        return config ? config->ItemsInUse : 0;
    }
    // A second car parked `x` m east of the first, counting the hits it takes.
    VehicleStatus* Neighbour(float x, int* hits) {
        // The neighbour comes from the same pool and template as the car under test, so a test
        // that goes on to take more cars has to return it first.
        auto* other = pool->GetFromPool<DrivableCar>(carTemplate);
        other->transform()->set_position({x, 0.5f, 0});
        VehicleStatus* otherStatus = other->GetVehicleStatus();
        // The subscription keeps the caller's pointer, so the counter must outlive it or the event
        // must be cleared before the counter goes out of scope.
        otherStatus->DamageEvent.Subscribe([hits](float, HitEntity*) { ++*hits; });
        return otherStatus;
    }
    // A civilian seated in the car, whom the police count as one of theirs.
    DriverStatus* SeatDriver() {
        // The seat is a child of the car: a driver moved out from under it counts as having left,
        // even while CurrentDriver still points to him.
        GameObject* seat = GameObject::Create("Driver", car->transform());
        auto* driver = seat->AddComponent<DriverStatus>();
        driver->Faction = Faction::Civilian;
        driver->Health.Setup(100.0f, 100.0f);
        car->CurrentDriver = driver;
        return driver;
    }
    FactionsManager* Factions() {
        GameObject* object = GameObject::Create("Factions");
        // The object stays inactive while the component is added and filled, so that its
        // activation finds the relations already in place.
        object->SetActive(false);
        auto* factions = object->AddComponent<FactionsManager>();
        // With the police friendly to civilians, killing the civilian driver costs the hero
        // standing with the police, which is how the tests see a crime being charged.
        factions->NpcRelationsList = {{Faction::Police, Faction::Police, Relations::Friendly},
                                      {Faction::Police, Faction::Civilian, Relations::Friendly}};
        object->SetActive(true);
        return factions;
    }

    // Status of the car under test; the test of odd deaths points it at the car taken for the
    // current case.
    VehicleStatus* status = nullptr;
};

// Health is divided by its maximum and rounded to a tenth before the state is chosen: 0.8 and up
// shows nothing, 0.7 and 0.6 are low, 0.5 to 0.3 medium, 0.2 and below critical. A half goes to
// the even tenth, so 150 of 200 (0.75) becomes 0.8 and 50 of 200 (0.25) becomes 0.2.
TEST_F(VehicleStatusTest, TheSmokeFollowsTheHealthToTheNearestTenthAndNoHealthLeavesItAsItIs) {
    struct Case {
        float health;   // of 200
        State state;
        const char* smoke;   // the template of the smoke shown, or none
    };
    // The rows share one car and their order matters: a row with zero health expects the state of
    // the row before it, once critical and once medium. The last row leaves the car without smoke
    // for the check after the loop.
    const Case cases[] = {
        {200, State::None, nullptr},     {160, State::None, nullptr},        // 0.8
        {150, State::None, nullptr},                                         // 0.75 -> 0.8
        {141, State::Low, "CarSmokeLow"},                                    // 0.705 -> 0.7
        {120, State::Low, "CarSmokeLow"},     {100, State::Medium, "CarSmokeMedium"},
        {60, State::Medium, "CarSmokeMedium"}, {52, State::Medium, "CarSmokeMedium"},   // 0.26 -> 0.3
        {50, State::Critical, "CarFire"},                                    // 0.25 -> 0.2
        {20, State::Critical, "CarFire"},     {0, State::Critical, "CarFire"},          // 0: unchanged
        {100, State::Medium, "CarSmokeMedium"}, {0, State::Medium, "CarSmokeMedium"},   // 0: unchanged
        {200, State::None, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        status->Health.Current = c.health;
        status->UpdateSmokeState();
        EXPECT_EQ(status->CurrentSmokeState(), c.state);
        EXPECT_EQ(InUse("CarSmokeLow") + InUse("CarSmokeMedium") + InUse("CarFire"), c.smoke ? 1 : 0)
            << "one smoke at a time, the old one back in its pool";
        GameObject* smoke = status->CurrentSmoke();
        ASSERT_EQ(smoke != nullptr, c.smoke != nullptr);
        if (!smoke) continue;
        // The sum above shows that one smoke is out but not which, so the copy is traced back to
        // its template.
        EXPECT_EQ(pool->PrefabOf(smoke), pool->ConfigOf(c.smoke)->Prefab.get());
        EXPECT_EQ(smoke->transform()->parent(), status->SmokePoint->transform());
        EXPECT_EQ(smoke->transform()->localPosition(), Vector3::zero);
        for (ParticleSystem* particles : smoke->GetComponentsInChildren<ParticleSystem>()) EXPECT_TRUE(particles->isPlaying());
    }
    // The argument is a fraction of full health; a negative one is treated like zero and gives
    // back the current state, which the last row left at None.
    EXPECT_EQ(status->CalculateSmokeState(-0.5f), State::None) << "the state it is in";
    EXPECT_FALSE(status->IsBurning()) << "only a hit sets it on fire";
}

TEST_F(VehicleStatusTest, ABurningCarLosesTenAtIgnitionAndTenEverySecondUntilItIsRepaired) {
    car->Drive(nullptr);   // driven, but not by the hero: no repair offer
    VehicleController* controller = car->controller.get();
    ASSERT_NE(controller, nullptr);
    Shoot(status, 155.0f);   // 45 left: 0.225 -> 0.2, critical
    EXPECT_TRUE(status->IsBurning());
    EXPECT_EQ(status->CurrentSmokeState(), State::Critical);
    EXPECT_FLOAT_EQ(status->Health.Current, 35.0f) << "10 at ignition";
    EXPECT_FALSE(controller->engineEnabled);
    // About fifty steps make a second here. After 25 steps nothing more is lost, after 55 one
    // second's 10 is gone (35 to 25), and after 105 a second 10 (25 to 15).
    Frames(25);
    EXPECT_FLOAT_EQ(status->Health.Current, 35.0f);
    EXPECT_FALSE(controller->engineEnabled) << "the driving step does not start a burning engine";
    Frames(30);
    EXPECT_FLOAT_EQ(status->Health.Current, 25.0f);
    Frames(50);
    EXPECT_FLOAT_EQ(status->Health.Current, 15.0f);

    // The repair adds to what is left, 15 + 100 = 115, and puts out the fire and restarts the
    // engine within the call, since no step runs before the checks.
    status->Repair(100.0f);
    EXPECT_FALSE(status->IsBurning());
    EXPECT_TRUE(controller->engineEnabled);
    EXPECT_FLOAT_EQ(status->Health.Current, 115.0f);
    EXPECT_EQ(status->CurrentSmokeState(), State::Low);   // 0.575 -> 0.6
    // Three seconds, in which a fire still ticking would have taken another 30.
    Frames(150);
    EXPECT_FLOAT_EQ(status->Health.Current, 115.0f) << "the fire is out";
    EXPECT_TRUE(controller->engineEnabled);
}

TEST_F(VehicleStatusTest, DeathKillsTheDriverChargesTheCrimeLeavesTheWreckAndBlowsUpAroundIt) {
    FactionsManager* factions = Factions();
    DriverStatus* driver = SeatDriver();
    int neighbourHits = 0;
    VehicleStatus* neighbour = Neighbour(5.0f, &neighbourHits);
    // Something that can be hurt on the wreck shows whether the blast leaves the wreck alone.
    auto* wreckSpy = status->DestroyReplace->AddComponent<HitEntity>();
    // The component goes onto the template before the death, so that the wreck copied from it
    // carries the component too.
    wreckSpy->Health.Setup(100.0f, 100.0f);
    // A turned car shows that the wreck takes over its rotation; unturned, a wreck left at the
    // default rotation would pass as well.
    car->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
    Frames(1);
    // Place and police relations are read before the shot, because the death sends the car back to
    // its pool and changes the relations.
    const Vector3 place = car->transform()->position();
    const float police = factions->GetPlayerRelationsValue(Faction::Police);

    // 1000 against 200 health kills at once. The driver's death, the crime, the wreck, the blast
    // and the return to the pool are all checked before another step runs, so none of them may be
    // put off to a later frame.
    Shoot(status, 1000.0f, hero);

    EXPECT_TRUE(driver->Dead);
    EXPECT_EQ(driver->LastHitOwner.get(), hero);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), police - 1.0f) << "killing the driver is a crime";
    EXPECT_TRUE(EntityManager::Instance().EntityWasKilled(driver));

    ASSERT_EQ(InUse("CarWreck"), 1);
    GameObject* wreck = status->DestroyedObject();
    ASSERT_NE(wreck, nullptr);
    EXPECT_LT(Vector3::Distance(wreck->transform()->position(), place + status->DestroyOffset), 1e-3f);
    EXPECT_LT(Quaternion::Angle(wreck->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 0.1f);
    EXPECT_FLOAT_EQ(wreck->GetComponent<HitEntity>()->Health.Current, 100.0f) << "the blast ignores the wreck";
    EXPECT_EQ(neighbourHits, 1) << "the neighbour is caught in one blast";
    EXPECT_LT(neighbour->Health.Current, 200.0f);
    // The explosion has done its work and is back among the vacant copies by now, so its hit count
    // is read there. The single hit is the neighbour, which rules out the wreck and the car
    // itself.
    const PoolManager::VacantList* blasts = pool->VacantOf("CarExplosion");
    ASSERT_TRUE(blasts && !blasts->empty());
    EXPECT_EQ(blasts->back()->GetComponent<Explosion>()->LastBlastHits(), 1) << "nor the dead car itself";

    // The vehicle is back in its pool, alive again, at full health, without smoke or fire.
    EXPECT_FALSE(car->gameObject()->activeSelf());
    EXPECT_FALSE(status->Dead);
    EXPECT_FALSE(status->IsBurning());
    EXPECT_FLOAT_EQ(status->Health.Current, 200.0f);
    EXPECT_EQ(status->CurrentSmokeState(), State::None);
    EXPECT_TRUE(EntityManager::Instance().IsRegistered(status));

    // The wreck jumps and turns, its wheels fly off to their sides...
    auto* destroyed = wreck->GetComponent<DestroyedCar>();
    ASSERT_NE(destroyed, nullptr);
    Frames(1);
    EXPECT_GT(wreck->GetComponent<Rigidbody>()->velocity().y, 1.0f);
    // The sign turns each side's speed along the wreck's right axis into speed outwards: a left
    // wheel moving at -2 along that axis gives 2, so one limit serves both sides.
    for (const auto& [wheels, side] : {std::pair{&destroyed->LeftWheels, -1.0f}, std::pair{&destroyed->RightWheels, 1.0f}}) {
        for (const Ref<Rigidbody>& wheel : *wheels) {
            EXPECT_EQ(wheel->transform()->parent(), nullptr);
            EXPECT_GT(Vector3::Dot(wheel->velocity(), wreck->transform()->right()) * side, 0.5f);
        }
    }
    // ...and after 5 s it is put together again and goes back to its pool.
    Frames(Steps(5.1f));
    EXPECT_EQ(InUse("CarWreck"), 0);
    // The wheels were detached from the wreck, so each recorded part must be under it again at its
    // recorded local position, or the next use of this copy would start in pieces.
    for (const DestroyedCar::StartedTranform& place : destroyed->startedTranforms) {
        EXPECT_EQ(place.Object->transform()->parent(), wreck->transform());
        EXPECT_EQ(place.Object->transform()->localPosition(), place.LocalPosition);
    }
}

TEST_F(VehicleStatusTest, TheHerosCarAsksForARepairBeforeAHitLeavesItCriticalAndARefusalDestroysIt) {
    auto* ads = GameObject::Create("Ads")->AddComponent<HelpfullAdsManager>();
    // The accepted round comes first because a refusal destroys the car and kills the hero. It
    // ends with the hero outside and the car at full health, so the second round starts from the
    // same state.
    for (bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "declined");
        interactions->InstantEnterVehicle(car, false);
        Frames(5);
        ASSERT_TRUE(interactions->inVehicle);
        // Offers are counted from here, since the second round begins with those of the first
        // already made.
        const int offers = ads->OfferCount();

        Shoot(status, 100.0f);   // half left: medium, no offer
        EXPECT_EQ(ads->OfferCount(), offers);
        EXPECT_EQ(status->CurrentSmokeState(), State::Medium);
        // The decision is taken on the health the hit would leave, 10 of 200, before anything is
        // subtracted. The hit itself is dropped, which is why 100 still stands while the offer is
        // open.
        Shoot(status, 90.0f);    // would leave 0.05: critical
        EXPECT_EQ(ads->OfferCount(), offers + 1);
        EXPECT_EQ(ads->LastOffered(), HelpfullAdsType::VehicleRepair);
        EXPECT_TRUE(status->Immortal);
        EXPECT_FLOAT_EQ(status->Health.Current, 100.0f) << "unhurt while the player decides";
        Shoot(status, 1000.0f);  // a lethal hit meanwhile: the same offer stands
        EXPECT_EQ(ads->OfferCount(), offers + 1);
        EXPECT_FALSE(status->Dead);
        EXPECT_FALSE(status->IsBurning());

        ads->Callback(accepted);
        // Read before the steps below, so that it shows what the answer itself did to the hero and
        // not what happened afterwards.
        const bool heroDied = hero->Dead;
        Frames(2);
        if (accepted) {
            EXPECT_FALSE(status->Immortal);
            EXPECT_FALSE(status->Dead);
            // Half of the maximum is added to the 100 kept during the offer, which gives exactly
            // 200; neither the hit of 90 nor the one of 1000 is made up for later.
            EXPECT_FLOAT_EQ(status->Health.Current, 200.0f) << "repaired by half its health";
            EXPECT_EQ(status->CurrentSmokeState(), State::None);
            EXPECT_TRUE(interactions->inVehicle);
            Shoot(status, 20.0f);
            EXPECT_FLOAT_EQ(status->Health.Current, 180.0f) << "hurt again as before";
            interactions->InstantExitVehicle(false);
            Frames(5);
            // Brings 180 back to 200, so that the hits of 100 and 90 leave the same health in the
            // second round.
            status->Health.Setup();
        } else {
            EXPECT_EQ(InUse("CarWreck"), 1) << "destroyed at once";
            EXPECT_FALSE(car->gameObject()->activeSelf());
            EXPECT_TRUE(heroDied) << "with the hero inside";
            // The hero must be detached before the car returns to its pool, or he would be put
            // away along with it.
            EXPECT_EQ(hero->transform()->parent(), nullptr);
            EXPECT_FALSE(interactions->inVehicle);
        }
    }
}

TEST_F(VehicleStatusTest, AnAnswerComingAfterTheCarWentBackToItsPoolChangesNothing) {
    auto* ads = GameObject::Create("Ads")->AddComponent<HelpfullAdsManager>();
    interactions->InstantEnterVehicle(car, false);
    Frames(5);
    Shoot(status, 190.0f);
    ASSERT_TRUE(status->RepairOfferPending());
    // No steps until the answer: the hero's own offers would replace this one.
    interactions->InstantExitVehicle(false);
    pool->ReturnToPool(car->gameObject());
    EXPECT_FALSE(status->Immortal);
    // The pool hands out the very same object, so a pointer to the car cannot tell the old life
    // from the new one. The assertion makes sure the late answer really meets a reused car.
    auto* again = pool->GetFromPool<DrivableCar>(carTemplate);
    ASSERT_EQ(again, car);
    // A refusal normally destroys the car, so this answer would wreck the new life if the offer
    // still applied to it.
    ads->Callback(false);
    Frames(2);
    EXPECT_EQ(InUse("CarWreck"), 0) << "the refusal was for the car's earlier life";
    EXPECT_TRUE(car->gameObject()->activeSelf());
    EXPECT_FALSE(status->Dead);
    EXPECT_FLOAT_EQ(status->Health.Current, 200.0f);
}

TEST_F(VehicleStatusTest, TheHeroWreckingHisOwnCarIsNoCrime) {
    // The same relations under which killing a civilian driver costs one point, so an unchanged
    // value means that no crime was charged rather than that none could be.
    FactionsManager* factions = Factions();
    interactions->InstantEnterVehicle(car, false);
    Frames(5);
    ASSERT_TRUE(car->CurrentDriver);
    const float police = factions->GetPlayerRelationsValue(Faction::Police);
    // The hits of his own crashes come from his seat.
    Shoot(status, 1000.0f, car->CurrentDriver.get());
    EXPECT_EQ(InUse("CarWreck"), 1);
    EXPECT_EQ(factions->GetPlayerRelationsValue(Faction::Police), police);
}

TEST_F(VehicleStatusTest, TheRobotHerosCarFormNeitherAsksNorSmokesNorBurns) {
    auto* ads = GameObject::Create("Ads")->AddComponent<HelpfullAdsManager>();
    interactions->InstantEnterVehicle(car, false);
    Frames(5);
    hero->IsTransformer = true;
    // 30 of 200 is 0.15, which would be critical, with an offer and a fire, for an ordinary car
    // with the hero in it.
    Shoot(status, 170.0f);
    EXPECT_EQ(ads->OfferCount(), 0);
    EXPECT_FLOAT_EQ(status->Health.Current, 30.0f);
    EXPECT_EQ(status->CurrentSmokeState(), State::None);
    EXPECT_FALSE(status->IsBurning());
    // Its death asks for the heal help instead; healed, the car lives on.
    Shoot(status, 100.0f);
    EXPECT_EQ(ads->LastOffered(), HelpfullAdsType::Heal);
    ads->Callback(true);
    Frames(2);
    EXPECT_EQ(InUse("CarWreck"), 0);
    EXPECT_TRUE(car->gameObject()->activeSelf());
}

// What the status meets that should not happen: each case logs and goes on, with one wreck
// and one blast at most and never a burning car left running.
TEST_F(VehicleStatusTest, OddDeathsLogAndGoOnWithOneWreckAndOneBlastAtMost) {
    FactionsManager* factions = Factions();
    // Every case takes its own car from the pool, so the fixture's car goes back first.
    pool->ReturnToPool(car->gameObject());
    struct Case {
        const char* what;
        // Runs once the driver is seated and the neighbour parked, just before the kill, to bring
        // about the odd situation.
        std::function<void(DriverStatus*)> before;
        std::function<void()> kill;
        int wrecks;
        bool driverKilledNow;   // by this death (and charged as a crime)
        const char* logged;
    };
    const Case cases[] = {
        {"destroyed twice: from its own death, then back in its pool",
         [this](DriverStatus*) { status->DiedEvent.Subscribe([this] { status->OnDieAction(false); }); },
         [this] {
             // The subscriber set up above calls for destruction again in the middle of the death,
             // and the two calls after the shot do so once the car is back in its pool. Together
             // they still make one wreck and one blast.
             Shoot(status, 1000.0f, hero);
             status->OnDieAction(false);
             status->Die(hero);
         },
         1, true, "already destroyed"},
        {"its driver dead already", [](DriverStatus* driver) { driver->Die(); },
         [this] { Shoot(status, 1000.0f, hero); }, 1, false, "its driver is dead already"},
        {"its driver pulled out", [](DriverStatus* driver) { driver->transform()->SetParent(nullptr, true); },
         [this] { Shoot(status, 1000.0f, hero); }, 1, false, "its driver has left the seat"},
        {"no wreck template, then hit after death", [this](DriverStatus*) { status->DestroyReplace = nullptr; },
         [this] {
             // Without a template the car is not taken back but stays dead where it is, so the
             // second shot reaches a car that is active and already destroyed.
             Shoot(status, 1000.0f, hero);
             Shoot(status, 50.0f, hero);
         },
         0, true, "a hit after its death changes nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        car = pool->GetFromPool<DrivableCar>(carTemplate);
        car->transform()->set_position({0, 0.5f, 0});
        // The case functions capture the test and not a status, so they act on the car assigned
        // here.
        status = car->GetVehicleStatus();
        // Kept because the last case clears the field, and the car would go back to the pool
        // unable to leave a wreck.
        GameObject* wreckTemplate = status->DestroyReplace.get();
        DriverStatus* driver = SeatDriver();
        int neighbourHits = 0;
        VehicleStatus* neighbour = Neighbour(5.0f, &neighbourHits);
        c.before(driver);
        // Both values are taken after the preparation, so a driver who died during it is neither
        // credited to the car's death nor expected to cost police relations.
        const bool wasDead = driver->Dead;
        const float police = factions->GetPlayerRelationsValue(Faction::Police);

        c.kill();
        EXPECT_EQ(InUse("CarWreck"), c.wrecks);
        EXPECT_EQ(neighbourHits, c.wrecks) << "one blast with each wreck";
        EXPECT_TRUE(log.ContainsSubstring(c.logged));
        EXPECT_EQ(driver->Dead, c.driverKilledNow || wasDead);
        EXPECT_EQ(factions->GetPlayerRelationsValue(Faction::Police), c.driverKilledNow ? police - 1.0f : police);
        if (c.wrecks == 0) {
            // Left where it died, dead, recorded, and no longer burning.
            EXPECT_TRUE(car->gameObject()->activeSelf());
            EXPECT_TRUE(status->Dead);
            EXPECT_TRUE(EntityManager::Instance().EntityWasKilled(status));
            EXPECT_FALSE(status->IsBurning());
            status->DestroyReplace = wreckTemplate;
        }
        Frames(Steps(5.1f));   // the wreck goes back
        EXPECT_EQ(InUse("CarWreck"), 0);
        // The subscription points to this pass's local counter; without clearing it, a later hit
        // on the reused car would write to a variable that no longer exists.
        neighbour->DamageEvent.Clear();
        pool->ReturnToPool(neighbour->RootVehicle()->gameObject());
        pool->ReturnToPool(car->gameObject());
        EXPECT_FALSE(status->Dead) << "the pool brings it back as new";
        // The driver was added by the test and would otherwise stay in the scene or on the reused
        // car; the step after this lets his removal finish before the next case.
        Object::Destroy(driver->gameObject());
        Frames(1);
    }
}

TEST_F(VehicleStatusTest, ACarTakenBackWhileBurningComesOutAsNew) {
    GameObject* substrate = car->VehicleSubstrateColider.get();
    // The substrate's collider is listed so that the camera's ignoring has to be set and removed
    // on it as well as on the status's own object.
    status->AdditionalColliders = {substrate->GetComponent<Collider>()};
    car->Drive(nullptr);
    EXPECT_NE(status->GetComponent<IgnoreCollision>(), nullptr) << "the camera passes through the driven car";
    EXPECT_NE(substrate->GetComponent<IgnoreCollision>(), nullptr);
    Shoot(status, 155.0f);
    ASSERT_TRUE(status->IsBurning());
    // 35 here: 155 off the 200, then 10 at ignition.
    const float burning = status->Health.Current;
    pool->ReturnToPool(car->gameObject());
    EXPECT_FALSE(status->IsBurning());
    EXPECT_EQ(status->CurrentSmokeState(), State::None);
    EXPECT_EQ(InUse("CarFire"), 0) << "its fire went back with it";
    // Long enough for several fire ticks, and for the camera's ignore components to be removed,
    // while the car lies in its pool.
    Frames(Steps(3.0f));
    EXPECT_EQ(status->GetComponent<IgnoreCollision>(), nullptr) << "nor is the camera told to pass through it";
    EXPECT_EQ(substrate->GetComponent<IgnoreCollision>(), nullptr);

    auto* again = pool->GetFromPool<DrivableCar>(carTemplate);
    ASSERT_EQ(again, car) << "the same copy";
    // Two seconds would cost 20 health if the fire of the earlier life were still ticking.
    Frames(Steps(2.0f));
    EXPECT_FLOAT_EQ(status->Health.Current, 200.0f);
    EXPECT_GT(status->Health.Current, burning);
    EXPECT_FALSE(status->IsBurning());
    // The fire had stopped the engine, so driving again shows that this block was lifted too.
    car->Drive(nullptr);
    Frames(2);
    EXPECT_TRUE(car->controller->engineEnabled) << "its engine runs again";
}

} // namespace
