// The police-car slots the traffic manager keeps: one per police car it spawns, freed exactly
// once whatever becomes of the car and its officer (he gets out and is killed or leaves, he
// dies at the wheel, the car is called off with him inside), so that after many pursuits the
// count is back at nothing and never passes the stars' allowance.
#include <gtest/gtest.h>

#include "combat/npc/base_npc.h"
#include "combat/npc/humanoid_status_npc.h"
#include "content/templates/npc_templates.h"
#include "content/templates/police_car.h"
#include "tests/vehicles_traffic/traffic/traffic_fixture.h"
#include "vehicles_traffic/drivers/driver_status.h"
#include "vehicles_traffic/drivers/dummy_driver.h"
#include "vehicles_traffic/traffic/vehicle_drivers_weight.h"

using namespace game;

namespace {

class PoliceSlots : public fixtures::TrafficTest {
protected:
    void SetUp() override {
        TrafficTest::SetUp();
        platform::Scene& scene = platform::SceneManager::GetActiveScene();
        content::BuildNpcTemplates(scene);
        const content::PoliceCarTemplates made = content::BuildPoliceCarTemplates(scene);
        auto* weights = traffic->gameObject()->AddComponent<VehicleDriversWeight>();
        weights->DefaultDriver = made.policeDriver->GetComponent<DummyDriver>();
        traffic->VehicleDriversWeight = weights;
        traffic->MaxCountVehicles = 0;
        traffic->MaxCountPedestrians = 0;
        traffic->CopsSpawnCooldown = 1.0f;
        traffic->AwakeDeferred();
        traffic->set_enabled(false);   // the cars here are spawned by hand
        Frames(60);
    }

    // A police car spawned at the road point at x, with its officer at the wheel.
    DrivableVehicle* PoliceCar(float x, float heat = -4.0f) {
        Frames(51);   // past the spawn cooldown
        // The heat cools on its own after twenty quiet seconds: kept where the case wants it.
        factions->FindPlayerRelations(Faction::Police).RelationValue = heat;
        if (traffic->SpawnVehicleAtPoint(RoadPointAt(x)) != 1) return nullptr;
        DrivableVehicle* car = traffic->spawnedVehicle().back().get();
        EXPECT_NE(car->GetComponentInChildren<Autopilot>(true), nullptr);
        EXPECT_TRUE(car->DummyDriver && car->DummyDriver->HaveDriver());
        return car;
    }
    static BaseNPC* OfficerOut(DrivableVehicle* car) {
        DummyDriver* dummy = car->DummyDriver.get();
        HumanoidStatusNPC* status = dummy ? dummy->InitedStatusNPC() : nullptr;
        return status ? status->GetComponentInParent<BaseNPC>() : nullptr;
    }
    int Count() const { return traffic->currentCopsVehicleCount(); }
};

TEST_F(PoliceSlots, EverySlotIsFreedOnceWhateverBecomesOfTheOfficer) {
    enum class Fate { KilledOnFoot, LeavesOnFoot, DiesAtTheWheel, CalledOffInside };
    struct Case {
        const char* what;
        Fate fate;
    };
    const Case cases[] = {{"got out and was killed", Fate::KilledOnFoot},
                          {"got out and left", Fate::LeavesOnFoot},
                          {"died at the wheel", Fate::DiesAtTheWheel},
                          {"called off in his car", Fate::CalledOffInside}};
    for (int round = 0; round < 3; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", round " + std::to_string(round));
            ASSERT_EQ(Count(), 0);
            DrivableVehicle* car = PoliceCar(150.0f);
            ASSERT_NE(car, nullptr);
            ASSERT_EQ(Count(), 1);
            Autopilot* pilot = car->GetComponentInChildren<Autopilot>(true);
            const platform::Ref<GameObject> carObject = car->gameObject();
            switch (c.fate) {
                case Fate::KilledOnFoot:
                case Fate::LeavesOnFoot: {
                    pilot->DropPassangers();
                    const platform::Ref<BaseNPC> officer = OfficerOut(car);
                    ASSERT_TRUE(officer);
                    Frames(160);   // out of the car
                    EXPECT_EQ(Count(), 1) << "he holds the slot on foot";
                    if (c.fate == Fate::KilledOnFoot) {
                        officer->StatusNpc->Die();
                        EXPECT_TRUE(pilot->DriverWasKilled);
                        EXPECT_EQ(Count(), pool->InUse(officer->gameObject()) ? 1 : 0)
                            << "held until his NPC goes back to the pool";
                    }
                    pool->ReturnToPool(officer->gameObject());
                    EXPECT_EQ(Count(), 0) << "freed once";
                    pool->ReturnToPool(carObject.get());
                    EXPECT_EQ(Count(), 0) << "the car frees nothing more";
                    break;
                }
                case Fate::DiesAtTheWheel: {
                    car->DummyDriver->DriverStatus->Die();
                    EXPECT_TRUE(pilot->DriverExit && pilot->DriverWasKilled);
                    EXPECT_EQ(Count(), 0) << "a dead driver frees it at once";
                    const platform::Ref<BaseNPC> corpse = OfficerOut(car);
                    Frames(120);
                    if (corpse) pool->ReturnToPool(corpse->gameObject());
                    pool->ReturnToPool(carObject.get());
                    EXPECT_EQ(Count(), 0) << "and nothing more later";
                    break;
                }
                case Fate::CalledOffInside:
                    traffic->CalmDownCops();
                    EXPECT_FALSE(carObject->activeInHierarchy());
                    EXPECT_EQ(Count(), 0);
                    break;
            }
            EXPECT_LE(Count(), traffic->maxCopsVehicle());
        }
    }
    // Called off in the middle of the getting-out: the officer goes back with the car.
    DrivableVehicle* car = PoliceCar(150.0f);
    ASSERT_NE(car, nullptr);
    car->GetComponentInChildren<Autopilot>(true)->DropPassangers();
    const platform::Ref<BaseNPC> officer = OfficerOut(car);
    ASSERT_TRUE(officer);
    Frames(10);
    pool->ReturnToPool(car->gameObject());
    EXPECT_FALSE(pool->InUse(officer->gameObject())) << "no officer left inside the pooled car";
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(log.Count(platform::LogType::Exception), 0);
}

TEST_F(PoliceSlots, ACarWithNobodyToLetOutKeepsItsSlotUntilItLeaves) {
    DrivableVehicle* car = PoliceCar(150.0f, -2.0f);
    ASSERT_NE(car, nullptr);
    // The officer thrown out before (a kick): the car stops with nobody to let out.
    car->DummyDriver->DropRagdoll(nullptr, Vector3::up, true, false, 0.0f);
    Autopilot* pilot = car->GetComponentInChildren<Autopilot>(true);
    pilot->DropPassangers();
    EXPECT_FALSE(pilot->isWorking);
    EXPECT_FALSE(pilot->DriverExit);
    EXPECT_EQ(Count(), 1);
    pool->ReturnToPool(car->gameObject());
    EXPECT_EQ(Count(), 0);
}

// The wanted loop: two crimes make a star; twenty quiet seconds later the heat cools by half a
// point a second, and when no star is left the police are called off.
TEST_F(PoliceSlots, TheHeatCoolsAfterTwentyQuietSecondsAndThePoliceAreCalledOff) {
    traffic->set_enabled(true);
    factions->CommitedACrime();
    factions->CommitedACrime();
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), -2.0f);
    const float crime = platform::Time::time;
    Frames(30);
    EXPECT_EQ(traffic->currStarsCount(), 1);
    EXPECT_TRUE(log.Contains("Police: wanted stars 0 -> 1"));
    DrivableVehicle* car = PoliceCar(150.0f, -2.0f);
    ASSERT_NE(car, nullptr);
    const platform::Ref<GameObject> carObject = car->gameObject();
    // Quiet until twenty seconds after the crime.
    while (platform::Time::time < crime + FactionsManager::PolliceAttentionTime - 0.1f) Frames(1);
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), -2.0f);
    EXPECT_TRUE(carObject->activeInHierarchy());
    Frames(static_cast<int>(1.6f / 0.02f));
    EXPECT_GT(factions->GetPlayerRelationsValue(Faction::Police), -2.0f);
    Frames(static_cast<int>(4.0f / 0.02f));
    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), 0.0f) << "cooled by 0.5 a second, no further";
    EXPECT_TRUE(log.Contains("Police: wanted stars 1 -> 0"));
    EXPECT_TRUE(log.Contains("Police: the chase is called off, 1 police cars go"));
    EXPECT_EQ(Count(), 0);
    for (const auto& spawned : traffic->spawnedVehicle())
        EXPECT_EQ(spawned->GetComponentInChildren<Autopilot>(true), nullptr) << "no police car left";
}

} // namespace
