// The pedestrian mix of each sidewalk sector, built from the weight objects when traffic starts,
// and the pedestrians spawned from it.
#include <gtest/gtest.h>

#include "combat/npc/base_controller_npc.h"
#include "combat/npc/base_npc.h"
#include "combat/npc/controllers/pedestrian_humanoid_controller.h"
#include "content/templates/npc_templates.h"
#include "tests/vehicles_traffic/traffic/traffic_fixture.h"
#include "vehicles_traffic/traffic/civilian_weight_object.h"

namespace {

using namespace game;
using platform::GameObject;
using platform::Vector3;

class PedestrianMixesTest : public fixtures::TrafficTest {
protected:
    void SetUp() override {
        TrafficTest::SetUp();
        platform::Scene& scene = platform::SceneManager::GetActiveScene();
        auto* walking = scene.CreateTemplate("WalkController")->AddComponent<BaseControllerNPC>();
        for (const char* name : {"A", "B", "C", "D"}) {
            GameObject* npc = scene.CreateTemplate(name);
            npc->AddComponent<BaseNPC>()->Controllers = {
                {BaseNPC::NPCControllerType::Simple, platform::Ref<BaseControllerNPC>(walking)},
                {BaseNPC::NPCControllerType::Pedestrian, platform::Ref<BaseControllerNPC>(walking)}};
            templates.push_back(npc);
        }
        weights = GameObject::Create("CiviliansWeightPoints");
        traffic->CiviliansWeightPoints = weights;
        traffic->MaxCountVehicles = 0;
    }
    // A weight object of a single template in the middle of sector (x, z).
    CivilianWeightObject* Weight(GameObject* prefab, int x, int z) {
        GameObject* object = GameObject::Create("Weight_" + prefab->name, weights->transform());
        object->transform()->set_position({x * 100.0f - 450.0f, 0, z * 100.0f - 450.0f});
        auto* weight = object->AddComponent<CivilianWeightObject>();
        weight->Distribution.Chances.push_back({platform::Ref<GameObject>(prefab), 1.0f});
        return weight;
    }
    static float PercentOf(const PrefabDistribution* mix, GameObject* prefab) {
        for (const auto& chance : mix->Chances)
            if (chance.Prefab.get() == prefab) return chance.Percent;
        return 0.0f;
    }
    std::vector<GameObject*> templates;
    GameObject* weights = nullptr;
};

// The sectors around a weight object take its mix (averaged where two meet); the others weigh
// the weight objects in inverse proportion to their distance in sectors.
TEST_F(PedestrianMixesTest, AroundTheWeightObjectsAndByDistance) {
    Weight(templates[0], 2, 5);   // the sidewalk runs through sectors (2, 5) to (8, 5)
    Weight(templates[1], 7, 5);
    traffic->AwakeDeferred();
    auto mix = [&](int x) { return traffic->PedestrianDistribution(sectors->SectorByCoords(x, 5)); };
    ASSERT_NE(mix(2), nullptr);
    EXPECT_FLOAT_EQ(PercentOf(mix(2), templates[0]), 1.0f) << "a mix taken as it is";
    EXPECT_FLOAT_EQ(PercentOf(mix(3), templates[0]), 1.0f);
    EXPECT_FLOAT_EQ(PercentOf(mix(8), templates[1]), 1.0f);
    EXPECT_FLOAT_EQ(PercentOf(mix(4), templates[0]), 60.0f);
    EXPECT_FLOAT_EQ(PercentOf(mix(4), templates[1]), 40.0f);
    EXPECT_FLOAT_EQ(PercentOf(mix(5), templates[0]), 40.0f);
    EXPECT_FLOAT_EQ(PercentOf(mix(5), templates[1]), 60.0f);
    EXPECT_EQ(traffic->PedestrianDistribution(sectors->SectorByCoords(5, 0)), nullptr) << "no sidewalk there";
}

// With more than three weight objects only the nearest three count; a template that is no NPC is
// reported and stays in its mix.
TEST_F(PedestrianMixesTest, NearestThreeAndUnsuitableTemplates) {
    traffic->SerializedMapForPedestrian = Asset("Walks", Line(10.0f, 90.0f, 20.0f, 56.0f, 0.15f, 3));   // sector (5, 5)
    Weight(templates[0], 7, 5);   // 2 sectors away
    Weight(templates[1], 5, 8);   // 3
    Weight(templates[2], 1, 5);   // 4
    Weight(templates[3], 0, 5);   // 5
    GameObject* prop = GameObject::Create("Bench");
    Weight(templates[3], 0, 0)->Distribution.Chances.push_back({platform::Ref<GameObject>(prop), 1.0f});
    traffic->AwakeDeferred();
    const PrefabDistribution* mix = traffic->PedestrianDistribution(sectors->SectorByCoords(5, 5));
    ASSERT_NE(mix, nullptr);
    EXPECT_NEAR(PercentOf(mix, templates[0]), 46.15f, 0.01f);
    EXPECT_NEAR(PercentOf(mix, templates[1]), 30.77f, 0.01f);
    EXPECT_NEAR(PercentOf(mix, templates[2]), 23.08f, 0.01f);
    EXPECT_EQ(PercentOf(mix, templates[3]), 0.0f);
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "Weight object 'Weight_D' contains not suitable prefab = Bench"));
}

// A pedestrian spawns from its sector's mix on a sidewalk lane beyond the radius, walks as a
// pedestrian, and frees its count when it returns to the pool; without weight objects nobody
// spawns.
TEST_F(PedestrianMixesTest, PedestriansFromTheMix) {
    traffic->SerializedMapForPedestrian = Asset("Walks", Line(10.0f, 90.0f, 20.0f, 56.0f, 0.15f, 3));
    Weight(templates[2], 5, 5);
    traffic->MaxCountPedestrians = 3;
    traffic->AwakeDeferred();
    traffic->set_enabled(false);
    traffic->SlowUpdate();
    ASSERT_EQ(traffic->currentPedestrianCount(), 1);
    BaseNPC* npc = traffic->spawnedNpcs().front().get();
    EXPECT_EQ(pool->PrefabOf(npc->gameObject()), templates[2]);
    const Vector3 at = npc->transform()->position();
    EXPECT_GT(at.magnitude(), 100.0f);
    EXPECT_NEAR(at.z, 56.0f, 1.0f);
    EXPECT_EQ(npc->CurrentControllerType(), BaseNPC::NPCControllerType::Pedestrian);
    EXPECT_EQ(npc->QuietControllerType, BaseNPC::NPCControllerType::Pedestrian);
    pool->ReturnToPool(npc->gameObject());
    EXPECT_EQ(traffic->currentPedestrianCount(), 0);
    EXPECT_TRUE(traffic->spawnedNpcs().empty());
}

// The city's civilian spawned as a pedestrian walks the very edge and lane it was spawned on:
// its spawn position is that lane's start.
TEST_F(PedestrianMixesTest, CiviliansWalkFromTheirSpawnEdge) {
    platform::Scene& scene = platform::SceneManager::GetActiveScene();
    content::BuildNpcTemplates(scene);
    GameObject* civilian = scene.FindTemplate("Civilian");
    ASSERT_NE(civilian, nullptr);
    traffic->SerializedMapForPedestrian = Asset("Walks", Line(10.0f, 130.0f, 20.0f, 56.0f, 0.15f, 3));
    Weight(civilian, 5, 5);
    traffic->MaxCountPedestrians = 1;
    traffic->AwakeDeferred();
    traffic->set_enabled(false);
    for (int i = 0; i < 12; ++i) {
        traffic->SlowUpdate();
        ASSERT_EQ(traffic->currentPedestrianCount(), 1);
        BaseNPC* npc = traffic->spawnedNpcs().front().get();
        auto* walker = dynamic_cast<PedestrianHumanoidController*>(npc->CurrentController());
        ASSERT_NE(walker, nullptr);
        Vector3 start, end;
        traffic->CalcTargetSidewalkPoint(*walker->CurrentFromPoint(), *walker->CurrentToPoint(), walker->CurrentLine(), start, end);
        EXPECT_LT(Vector3::Distance(start, npc->transform()->position()), 1e-3f) << i;
        pool->ReturnToPool(npc->gameObject());
    }
}

TEST_F(PedestrianMixesTest, NoWeightObjectsNoPedestrians) {
    traffic->MaxCountPedestrians = 3;
    traffic->AwakeDeferred();
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "No pedestrian weight objects: the sidewalks get no pedestrians"));
    Frames(100);
    EXPECT_EQ(traffic->currentPedestrianCount(), 0);
    EXPECT_EQ(log.Count(platform::LogType::Exception), 0);
}

} // namespace
