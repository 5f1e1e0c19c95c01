// A police car chasing the hero: on the navigator's path from afar, straight at him near, its
// officer out next to a hero who stands still; backing out when stuck; stopping when it drowns
// or the hero takes it.
#include <gtest/gtest.h>

#include "combat/npc/base_npc.h"
#include "combat/npc/humanoid_status_npc.h"
#include "tests/vehicles_traffic/police/police_chase_fixture.h"
#include "vehicles_traffic/police/police_siren.h"

using namespace game;

namespace {

using Chase = game::testing::PoliceChase;

// Follows one chase through its stages in order: path request, approach, officer leaving the car,
// officer on foot. The hero never moves, which is what lets the officer get out.
TEST_F(Chase, FromAfarOnTheNavigatorThenItsOfficerGetsOutNextToAStillHero) {
    PoliceCar police = Spawn(Vector3(0, 0.6f, -70), 0.0f);
    ASSERT_TRUE(police.pilot->isWorking);
    ASSERT_TRUE(police.officer && police.officer->HaveDriver());
    const Vector3 hero0 = hero->transform()->position();
    // Kept as a baseline for the last check, since an officer leaving by himself must not change
    // the hero's standing with the police.
    const float heat = factions->GetPlayerRelationsValue(Faction::Police);
    Steps(25);
    EXPECT_GT(police.pilot->lastTimeSetDestination, 0.0f) << "beyond 30 m it asks the navigator";
    ASSERT_NE(police.pilot->agent.get(), nullptr);
    // A path may still be in calculation after 25 steps, so a pending one counts as well as a
    // finished one.
    EXPECT_TRUE(police.pilot->agent->hasPath() || police.pilot->agent->pathPending());
    // It closes in, stops within the drop distance and lets its officer out.
    bool out = false;
    // Stops at the first step in which the driver is out, so the distance below is measured where
    // the car let him go; 20 s is the limit for getting there.
    for (int i = 0; i < static_cast<int>(20.0f / Dt) && !out; ++i) {
        Steps(1);
        out = police.pilot->DriverExit;
    }
    ASSERT_TRUE(out) << "the officer got out; the car is at "
                     << FlatDistance(police.car->transform()->position(), hero0) << " m";
    EXPECT_LT(FlatDistance(police.car->transform()->position(), hero0), police.pilot->MaxDistanceToDrop);
    EXPECT_FALSE(police.pilot->isWorking);
    EXPECT_FALSE(police.pilot->DriverWasKilled);
    Ref<HumanoidStatusNPC> officer = police.officer->InitedStatusNPC();
    ASSERT_TRUE(officer);
    EXPECT_EQ(officer->Faction, Faction::Police);
    // Gives the getting-out time to finish; only then is the officer expected to be detached from
    // the car and the siren silent.
    Steps(static_cast<int>(3.2f / Dt));
    BaseNPC* npc = officer->GetComponentInParent<BaseNPC>();
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->transform()->parent(), nullptr) << "out of the car, on foot";
    // The extra 3 m allow for the officer standing away from the car's own position.
    EXPECT_LT(FlatDistance(npc->transform()->position(), hero0), police.pilot->MaxDistanceToDrop + 3.0f);
    EXPECT_FALSE(police.car->GetComponent<PoliceSiren>()->working) << "the siren stops when he is out";
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), heat) << "his own exit is no crime of the hero's";
}

TEST_F(Chase, StuckAgainstAWallItBacksOutWithTheOtherLockThenGoesOn) {
    // The hero far behind a wall the car faces head on.
    hero->transform()->set_position(Vector3(0, 0.1f, 120));
    // The wall is 1 m thick around z = 60, so its near face is at 59.5, 2.5 m ahead of the car's
    // origin at 57. The hero at z = 120 keeps the chase pointing into it.
    ColliderBox("Wall", 11, Vector3(0, 2, 60), Vector3(30, 4, 1));
    PoliceCar police = Spawn(Vector3(0, 0.6f, 57.0f), 0.0f);
    police.car->MainRigidbody()->set_velocity(Vector3::zero);   // from a standstill, its bonnet at the wall
    // The flags are set in sequence, each needing the one before. Otherwise the standstill at the
    // wall, where the speed is also above -0.2, could be taken for the final forward stretch.
    bool stuck = false, reversed = false, forwardAgain = false;
    for (int i = 0; i < static_cast<int>(12.0f / Dt); ++i) {
        Steps(1);
        if (police.pilot->isStacked) stuck = true;
        if (stuck && police.pilot->isStacked && police.pilot->speed < -0.5f) reversed = true;
        if (reversed && police.pilot->isStacked && police.pilot->speed > -0.2f &&
            police.pilot->stackTimer < police.pilot->OneWayTime)
            forwardAgain = true;
        // Leaves only when the whole manoeuvre has been seen and the stuck state has cleared, so
        // the final check tells a return to the chase from a timeout at 12 s.
        if (forwardAgain && !police.pilot->isStacked) break;
    }
    EXPECT_TRUE(stuck) << "below 3 km/h for 3 s";
    EXPECT_TRUE(reversed) << "it backs away from the wall";
    EXPECT_TRUE(forwardAgain) << "the last second forward";
    EXPECT_FALSE(police.pilot->isStacked) << "and then the chase again";
    EXPECT_TRUE(police.pilot->isWorking);
}

TEST_F(Chase, ADrownedOrTakenCarStopsItsAutopilot) {
    struct Case {
        const char* how;
        bool drown;
    };
    for (const Case& c : {Case{"deep in water", true}, Case{"taken by the hero", false}}) {
        SCOPED_TRACE(c.how);
        // Both cases share one scene, so their cars start 80 m apart, at x = 40 and x = -40.
        PoliceCar police = Spawn(Vector3(c.drown ? 40.0f : -40.0f, 0.6f, -80), 0.0f);
        // The autopilot has to be seen running first, or finding it stopped afterwards would prove
        // nothing.
        Steps(10);
        ASSERT_TRUE(police.pilot->isWorking);
        if (c.drown) police.car->DeepInWater = true;
        else police.car->Drive(hero);
        Steps(2);
        EXPECT_FALSE(police.pilot->isWorking);
        EXPECT_FALSE(police.pilot->DriverExit) << "nobody got out";
        // Only the second case puts the hero in the car, so only there does he have to leave it.
        if (!c.drown) police.car->GetOut();
    }
}

} // namespace
