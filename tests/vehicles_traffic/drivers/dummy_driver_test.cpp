// A motorcycle's rider thrown off: the seat empties at once and an NPC of the rider's kind
// falls from the seat as a ragdoll pushed along the given direction, with the seat's health.
#include <gtest/gtest.h>

#include <cmath>

#include "character/factions/factions_manager.h"
#include "combat/npc/humanoid_status_npc.h"
#include "combat/ragdolls/ragdoll_mark.h"
#include "combat/ragdolls/ragdoll_status.h"
#include "combat/ragdolls/ragdoll_wake_uper.h"
#include "tests/fixtures/motorcycle_rider.h"
#include "tests/vehicles_traffic/vehicle_fixture.h"

using namespace game;

namespace {

class RiderThrownOff : public fixtures::VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        pool->ReturnToPool(car->gameObject());   // the parked car is not needed here
        made = fixtures::MotorcycleRider::Build(Vector3(10, 0.5f, 0));
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) platform::Engine::Instance().Frame(0.02f);
    }
    // The ragdoll that is active in the scene now, or none.
    static RagdollStatus* ActiveRagdoll() {
        for (RagdollStatus* status : FindObjectsOfType<RagdollStatus>())
            if (status->gameObject()->activeInHierarchy()) return status;
        return nullptr;
    }
    static Transform* Hips(RagdollStatus* ragdoll) { return ragdoll ? ragdoll->transform()->Find("metarig/hips") : nullptr; }

    fixtures::MotorcycleRider made;
};

TEST_F(RiderThrownOff, TheSeatEmptiesAndTheRiderFallsAsARagdollAlongTheDirection) {
    ASSERT_TRUE(made.rider->HaveDriver());
    ASSERT_EQ(made.bike->DummyDriver.get(), made.rider);
    ASSERT_TRUE(made.rider->DriverStatus);
    ASSERT_EQ(made.bike->CurrentDriver.get(), made.rider->DriverStatus.get());
    made.rider->DriverStatus->Health.Current = 40.0f;
    Ref<GameObject> seatedModel = made.rider->initedDriverModel;
    ASSERT_TRUE(seatedModel);

    struct Case {
        const char* how;
        bool canWakeUp;
    };
    for (const Case& c : {Case{"knocked off", true}, Case{"thrown off for good", false}}) {
        SCOPED_TRACE(c.how);
        if (!c.canWakeUp) {
            // A second rider on a second bike, for the case that cannot get up.
            made = fixtures::MotorcycleRider::Build(Vector3(-10, 0.5f, 0));
            made.rider->DriverStatus->Health.Current = 40.0f;
        }
        made.rider->DropRagdoll(nullptr, Vector3::up, c.canWakeUp, false, 0.0f);
        EXPECT_FALSE(made.rider->HaveDriver());
        EXPECT_FALSE(made.bike->DummyDriver) << "the bike forgot its rider";
        EXPECT_FALSE(made.bike->CurrentDriver);
        RagdollStatus* ragdoll = ActiveRagdoll();
        ASSERT_NE(ragdoll, nullptr);
        Transform* hips = Hips(ragdoll);
        ASSERT_NE(hips, nullptr);
        const float startY = hips->position().y;
        Steps(1);
        EXPECT_GT(hips->GetComponent<Rigidbody>()->velocity().y, 3.0f) << "pushed up off the seat";
        Steps(10);
        EXPECT_GT(hips->position().y, startY);
        EXPECT_EQ(hips->GetComponent<RagdollMark>() != nullptr, !c.canWakeUp);
        // The NPC that took the rider's place kept the seat's health.
        bool found = false;
        for (HumanoidStatusNPC* status : FindObjectsOfType<HumanoidStatusNPC>(true))
            if (status->currentRagdoll.get() == ragdoll->gameObject()) {
                found = true;
                EXPECT_NEAR(status->Health.Current, 40.0f, 0.01f);
            }
        EXPECT_TRUE(found);
        // Out of play for good before the next case.
        ragdoll->gameObject()->SetActive(false);
    }
    EXPECT_FALSE(seatedModel->activeInHierarchy()) << "the seated model went back to the pool";
}

TEST_F(RiderThrownOff, TheHeroThrowingARiderOffForGoodIsACrime) {
    GameObject* factionsObject = GameObject::Create("Factions");
    factionsObject->SetActive(false);
    auto* factions = factionsObject->AddComponent<FactionsManager>();
    factions->NpcRelationsList = {{Faction::Police, Faction::Police, Relations::Friendly},
                                  {Faction::Police, Faction::Civilian, Relations::Friendly}};
    factionsObject->SetActive(true);
    auto* hero = GameObject::Create("Hero")->AddComponent<HitEntity>();
    hero->Faction = Faction::Player;
    const float before = factions->GetPlayerRelationsValue(Faction::Police);
    made.rider->DropRagdoll(hero, Vector3::up, false, false, 0.0f);
    EXPECT_LT(factions->GetPlayerRelationsValue(Faction::Police), before);
}

TEST_F(RiderThrownOff, NoRiderOrABrokenDirectionNeverCrashes) {
    // A broken direction: he still falls off, without a push and without a broken pose.
    made.rider->DropRagdoll(nullptr, Vector3(NAN, 1, INFINITY), true, false, NAN);
    EXPECT_FALSE(made.rider->HaveDriver());
    Steps(5);
    RagdollStatus* ragdoll = ActiveRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    Vector3 p = Hips(ragdoll)->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // The seat is empty now: a second throw does nothing.
    const size_t ragdolls = FindObjectsOfType<RagdollStatus>().size();
    made.rider->DropRagdoll(nullptr, Vector3::up, true, false, 0.0f);
    EXPECT_EQ(FindObjectsOfType<RagdollStatus>().size(), ragdolls);
    // A rider with no NPC to take his place stays seated.
    fixtures::MotorcycleRider other = fixtures::MotorcycleRider::Build(Vector3(-10, 0.5f, 0));
    other.rider->DriverNPC = nullptr;
    other.rider->DropRagdoll(nullptr, Vector3::up, true, false, 0.0f);
    EXPECT_TRUE(other.rider->HaveDriver());
    EXPECT_EQ(other.bike->DummyDriver.get(), other.rider);
}

} // namespace
