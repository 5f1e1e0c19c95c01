// The hero taking a car with a driver at the wheel: the driver gets out at the car's exit
// point (pulled out, his corpse falling out, or knocked out as a ragdoll that gets up), is
// charged to the hero as the rules say, and the seat empties; an armoured car's driver takes
// only Instant damage.
#include <gtest/gtest.h>

#include <algorithm>

#include "character/factions/factions_manager.h"
#include "combat/npc/base_npc.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"
#include "combat/npc/humanoid_status_npc.h"
#include "combat/ragdolls/ragdoll_mark.h"
#include "content/templates/npc_templates.h"
#include "content/templates/police_car.h"
#include "tests/character/vehicles/hero_beside_a_car.h"
#include "vehicles_traffic/drivers/driver_status.h"
#include "vehicles_traffic/drivers/dummy_driver.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/vehicles/vehicle_details.h"

using namespace game;

namespace {

// Each test seats a dummy driver in the base fixture's car, starts his exit, then runs physics
// steps until he should be out and compares what is left: the NPC that took his place, the dummy,
// the car's driver slot and the police relation. The first test starts the exit through the hero's
// interaction with the car, the next two call InitOutOfVehicle themselves, and the armour test
// only hits the seated driver. Car, hero and interactions are shared within a test, so the seat
// must be empty again before another driver is put in.
class Carjack : public game::testing::HeroBesideACar {
protected:
    void SetUp() override {
        HeroBesideACar::SetUp();
        GameObject* factionsObject = GameObject::Create("Factions");
        // The object stays inactive while the relations list is filled, so the manager comes alive
        // on the later SetActive(true) with the list already in place.
        factionsObject->SetActive(false);
        factions = factionsObject->AddComponent<FactionsManager>();
        factions->NpcRelationsList = {{Faction::Police, Faction::Police, Relations::Friendly},
                                      {Faction::Police, Faction::Civilian, Relations::Friendly}};
        factionsObject->SetActive(true);
        Scene& scene = SceneManager::GetActiveScene();
        content::BuildNpcTemplates(scene);
        made = content::BuildPoliceCarTemplates(scene);
        Steps(2);
    }
    // EXPECT is used because gtest's fatal ASSERT macros do not compile in a function that returns
    // a value; a null result is reported here and still handed to the caller.
    DummyDriver* Seat(GameObject* driverTemplate) {
        DummyDriver* dummy = DummyDriver::SeatNew(driverTemplate->GetComponent<DummyDriver>(), car);
        EXPECT_NE(dummy, nullptr);
        return dummy;
    }
    // The value falls when the hero is charged, so a crime shows as a negative difference: one
    // forced exit gives after - before = -1.
    float Heat() { return factions->GetPlayerRelationsValue(Faction::Police); }
    static BaseNPC* NpcOf(HumanoidStatusNPC* status) { return status ? status->GetComponentInParent<BaseNPC>() : nullptr; }

    FactionsManager* factions = nullptr;
    content::PoliceCarTemplates made;
};

TEST_F(Carjack, TheHeroTakingTheCarGetsTheDriverOutAtTheExitPointAndIsChargedForAForcedExit) {
    struct Case {
        const char* how;
        bool dead;          // the driver died at the wheel before
        int exitPoint;      // the car's entry point he leaves by (the corpse's own point is missing: the first)
        float heatChange;
    };
    const Case cases[] = {{"a living driver is pulled out", false, 2, -1.0f}, {"a dead driver's corpse falls out", true, 0, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        DummyDriver* dummy = Seat(made.civilianDriver);
        ASSERT_TRUE(dummy && dummy->HaveDriver());
        ASSERT_EQ(car->DummyDriver.get(), dummy);
        if (c.dead) {
            dummy->DriverStatus->Die();
            ASSERT_TRUE(dummy->DriverDead);
        }
        // A world position read before the exit starts, so the later 5 cm comparison relies on the
        // car standing still meanwhile.
        const Vector3 exit = car->VehiclePoints.EnterFromPositions[static_cast<std::size_t>(c.exitPoint)]->position();
        const float heat = Heat();
        // Setting the last vehicle by hand replaces the hero's walk up to the door; the
        // interaction then acts on this car, and inVehicle must be true without a single step in
        // between.
        interactions->LastDrivableVehicle = car;
        interactions->InteractionWithVehicle();
        ASSERT_TRUE(interactions->inVehicle);
        ASSERT_TRUE(dummy->IsGettingOut());
        // The status and its NPC are fetched while the dummy still hands them out, because the
        // checks after the exit need them when the dummy is already back in the pool.
        Ref<HumanoidStatusNPC> status = dummy->InitedStatusNPC();
        ASSERT_TRUE(status);
        Ref<BaseNPC> npc = NpcOf(status.get());
        ASSERT_TRUE(npc);
        EXPECT_TRUE(npc->IsKinematicShouldBeTrue) << "still in the car";
        Ref<GameObject> dummyObject = dummy->gameObject();

        Steps(static_cast<int>(0.5f / Dt));
        EXPECT_FALSE(dummy->HaveDriver()) << "the seated model went back once the NPC took the seat";
        EXPECT_NEAR(Vector3::Distance(npc->transform()->position(), exit), 0.0f, 0.05f);
        EXPECT_TRUE(npc->transform()->IsChildOf(car->transform())) << "he climbs out with the car";

        // The frame he is out: the NPC's own controller decides what he does next.
        for (int i = 0; i < static_cast<int>(3.2f / Dt) && npc->transform()->parent(); ++i) Steps(1);
        // Read as soon as the NPC has no parent, before further steps let his behaviour change the
        // list. A controller of another kind leaves it empty, which matters only to the living
        // driver's checks.
        std::vector<Ref<HitEntity>> personal;
        if (auto* smart = dynamic_cast<SmartHumanoidController*>(npc->CurrentController())) personal = smart->PersonalTargets();
        Steps(10);
        EXPECT_FALSE(npc->IsKinematicShouldBeTrue);
        EXPECT_EQ(npc->transform()->parent(), nullptr);
        EXPECT_FALSE(PoolManager::Instance().InUse(dummyObject.get())) << "the dummy went back to the pool";
        EXPECT_FALSE(car->DummyDriver);
        EXPECT_FLOAT_EQ(Heat() - heat, c.heatChange);
        if (c.dead) {
            ASSERT_TRUE(status->currentRagdoll);
            // The mark on the hips tells a ragdoll that stays down from one that gets up; the
            // knocked-out driver in the next test must not have it.
            EXPECT_NE(status->currentRagdoll->transform()->Find("metarig/hips")->GetComponent<RagdollMark>(), nullptr)
                << "a corpse never gets up";
        } else {
            EXPECT_FALSE(status->Dead);
            EXPECT_TRUE(std::any_of(personal.begin(), personal.end(),
                                    [&](const Ref<HitEntity>& t) { return t.get() == static_cast<HitEntity*>(hero); }))
                << "he turns on the hero";
            EXPECT_EQ(npc->QuietControllerType, BaseNPC::NPCControllerType::Pedestrian);
        }
        // Out of the car for the next case.
        interactions->InstantExitVehicle(false);
        Steps(10);
    }
}

// Here the exit is requested directly, with no hero getting in. The first flag makes it a forced
// exit, the last one ends it in a ragdoll.
TEST_F(Carjack, ADriverKnockedOutGetsUpAndOneLeavingOnHisOwnIsNoCrime) {
    // Knocked out at the end of a forced exit: a ragdoll that can get up, pushed away.
    DummyDriver* civilian = Seat(made.civilianDriver);
    civilian->InitOutOfVehicle(true, hero, true);
    Ref<HumanoidStatusNPC> knocked = civilian->InitedStatusNPC();
    ASSERT_TRUE(knocked);
    // Long enough to outlast the exit, for which the first test allows at most 3.2 s.
    Steps(static_cast<int>(3.5f / Dt));
    ASSERT_TRUE(knocked->currentRagdoll);
    EXPECT_EQ(knocked->currentRagdoll->transform()->Find("metarig/hips")->GetComponent<RagdollMark>(), nullptr)
        << "he gets up again";
    EXPECT_FALSE(car->DummyDriver);

    // A second request while he gets out changes nothing.
    DummyDriver* second = Seat(made.civilianDriver);
    second->InitOutOfVehicle(false, hero, false);
    Ref<HumanoidStatusNPC> first = second->InitedStatusNPC();
    // This request asks for the opposite of the running one on both flags. The same status
    // afterwards shows that no second NPC was made, and the missing ragdoll at the end shows that
    // the new flags were not taken up.
    second->InitOutOfVehicle(true, hero, true);
    EXPECT_EQ(second->InitedStatusNPC(), first.get());
    const float heat = Heat();
    Steps(static_cast<int>(3.2f / Dt));
    EXPECT_FLOAT_EQ(Heat(), heat) << "a driver getting out by himself is no crime";
    EXPECT_FALSE(first->currentRagdoll) << "he stands and walks";
}

TEST_F(Carjack, ADriverKilledWhileGettingOutLeavesNothingBehind) {
    DummyDriver* dummy = Seat(made.civilianDriver);
    Ref<GameObject> dummyObject = dummy->gameObject();
    dummy->InitOutOfVehicle(true, hero, false);
    Ref<HumanoidStatusNPC> status = dummy->InitedStatusNPC();
    ASSERT_TRUE(status);
    Ref<BaseNPC> npc = NpcOf(status.get());
    // Partway through the exit: the NPC exists but is not out yet.
    Steps(10);
    // Killed and cleared away before he is out.
    status->Die();
    // The NPC is taken from under the running exit, which must then end by itself: the dummy
    // returns to the pool, the car forgets him and the log says why.
    PoolManager::Instance().ReturnToPool(npc->gameObject());
    Steps(static_cast<int>(3.5f / Dt));
    EXPECT_FALSE(PoolManager::Instance().InUse(dummyObject.get()));
    EXPECT_FALSE(car->DummyDriver);
    EXPECT_TRUE(log.ContainsSubstring("the driver was gone before he was out of the car"));
    // The empty seat takes nobody out again.
    dummy->InitOutOfVehicle(true, hero, false);
    EXPECT_FALSE(dummy->IsGettingOut());
}

TEST_F(Carjack, AnArmouredCarsDriverTakesOnlyInstantDamage) {
    // Set before the driver is seated, since his own status carries an armour flag that is checked
    // right after seating.
    car->GetVehicleStatus()->IsArmored = true;
    DummyDriver* dummy = Seat(made.civilianDriver);
    DriverStatus* seat = dummy->DriverStatus.get();
    ASSERT_NE(seat, nullptr);
    EXPECT_TRUE(seat->InArmoredVehicle);
    const float full = seat->Health.Current;
    ASSERT_GT(full, 0.0f);
    // Each hit is ten times his full health, so with 100 points a single 1000-point hit getting
    // through would kill him; scaling by the health keeps this true for any template.
    for (DamageType type : {DamageType::Bullet, DamageType::Explosion, DamageType::MeleeHit})
        seat->OnHit(type, hero, 10.0f * full, seat->transform()->position(), Vector3::forward);
    EXPECT_FLOAT_EQ(seat->Health.Current, full) << "bullets, blasts and blows do not reach him";
    EXPECT_FALSE(dummy->DriverDead);

    // Taken before the kill, so the pose is checked on the very model that was seated alive. Local
    // positions are compared, which leaves the car's own place out of it.
    Transform* model = dummy->initedDriverModel->transform();
    seat->OnHit(DamageType::Instant, hero, 2.0f * full, seat->transform()->position(), Vector3::forward);
    EXPECT_TRUE(dummy->DriverDead);
    VehicleSpecific* interior = car->VehicleSpecificPrefab.get();
    EXPECT_EQ(model->localPosition(), interior->SkeletonDead->localPosition()) << "posed dead in the seat";
    EXPECT_TRUE(dummy->HaveDriver()) << "a dead driver stays in a car that is not a police car";
}

} // namespace
