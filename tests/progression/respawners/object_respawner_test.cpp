// Respawners keep one copy of their template at their place: placed when enabled, not again
// while it stands, again at once after a plain return to the pool, and only after the respawn
// time once it was killed.
#include <gtest/gtest.h>

#include "character/damage/hit_entity.h"
#include "combat/registry/entity_manager.h"
#include "core/pool/pool_manager.h"
#include "progression/pickups/money_pickup.h"
#include "progression/pickups/pick_up_manager.h"
#include "progression/player_info/player_info_manager.h"
#include "progression/respawners/object_respawner.h"
#include "tests/fixtures/engine_fixture.h"

using namespace game;

namespace {

class Respawners : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        pool = GameObject::Create("Pool")->AddComponent<PoolManager>();
        GameObject* person = SceneManager::GetActiveScene().CreateTemplate("Person");
        person->AddComponent<HitEntity>();
        GameObject* point = GameObject::Create("Respawner");
        point->SetActive(false);
        point->transform()->set_position(Vector3(3, 0, 7));
        GameObject::Create("Marker", point->transform());   // the editor's marker of the spot
        respawner = point->AddComponent<ObjectRespawner>();
        respawner->ObjectPrefab = person;
        respawner->RespawnTime = 10.0f;
    }
    void Enable(bool on) {
        respawner->gameObject()->SetActive(on);
        Frame();
    }
    PoolManager* pool = nullptr;
    ObjectRespawner* respawner = nullptr;
};

TEST_F(Respawners, OneCopyStandsAtThePointAndComesBackAfterARespawnTimeOnceKilled) {
    Enable(true);
    GameObject* first = respawner->controlledObject.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->position(), Vector3(3, 0, 7));
    EXPECT_EQ(respawner->transform()->childCount(), 0);   // the marker is gone
    Enable(false);
    Enable(true);
    EXPECT_EQ(respawner->controlledObject.get(), first);   // not placed twice

    // Back to the pool without dying (its sector went inactive): placed again on the next enable.
    pool->ReturnToPool(first);
    EXPECT_FALSE(respawner->IsObjectSpawned());
    Enable(false);
    Enable(true);
    ASSERT_TRUE(respawner->IsObjectSpawned());

    // Killed: the respawner waits its respawn time before it places another.
    GameObject* second = respawner->controlledObject.get();
    second->GetComponent<HitEntity>()->Initialization(true);
    second->GetComponent<HitEntity>()->OnHit(DamageType::Instant, nullptr, 1000.0f, Vector3(), Vector3(), 0.0f);
    ASSERT_TRUE(EntityManager::Instance().EntityWasKilled(second->GetComponent<HitEntity>()));
    pool->ReturnToPool(second);
    Enable(false);
    Enable(true);
    EXPECT_FALSE(respawner->IsObjectSpawned());
    Frames(60, 0.2f);   // twelve seconds of game time
    Enable(false);
    Enable(true);
    EXPECT_TRUE(respawner->IsObjectSpawned());
}

TEST_F(Respawners, WokenAtAnyTimeOfPlayTheFirstCopyIsPlacedAtOnce) {
    // The wait ends exactly as the respawner wakes, whatever rounding the time carries.
    GameObject* person = SceneManager::GetActiveScene().FindTemplate("Person");
    int placed = 0;
    int woken = 0;
    for (int frames : {0, 1, 1, 3, 5, 17, 40, 211, 1000}) {
        for (float respawnTime : {10.0f, 60.0f, 7.3f}) {
            Frames(frames);
            GameObject* point = GameObject::Create("LateRespawner");
            point->SetActive(false);
            auto* late = point->AddComponent<ObjectRespawner>();
            late->ObjectPrefab = person;
            late->RespawnTime = respawnTime;
            point->SetActive(true);
            ++woken;
            placed += late->IsObjectSpawned() ? 1 : 0;
            EXPECT_TRUE(late->IsObjectSpawned()) << "woken at " << Time::time << " s, respawn time " << respawnTime;
        }
    }
    EXPECT_EQ(placed, woken);
}

TEST_F(Respawners, WithoutATemplateNothingIsPlaced) {
    respawner->ObjectPrefab = nullptr;
    Enable(true);
    EXPECT_FALSE(respawner->IsObjectSpawned());
}

// A pick-up that leaves with its sector is back as soon as the sector is; a taken one only
// after the respawn time, and a copy placed again that later leaves with its sector is not
// taken for a taken one.
TEST_F(Respawners, APickUpTakenWaitsItsRespawnTimeOneThatLeftWithItsSectorDoesNot) {
    GameObject::Create("PlayerInfo")->AddComponent<PlayerInfoManager>();
    GameObject::Create("PickUpManager")->AddComponent<PickUpManager>();
    GameObject* cash = SceneManager::GetActiveScene().CreateTemplate("Cash");
    cash->AddComponent<SphereCollider>()->set_isTrigger(true);
    cash->AddComponent<MoneyPickup>();
    respawner->ObjectPrefab = cash;
    respawner->ObjectType = RespawnedObjectType::Pickup;
    respawner->RespawnTime = 60.0f;
    Enable(true);
    ASSERT_TRUE(respawner->IsObjectSpawned());

    for (int round = 0; round < 2; ++round) {
        // Its sector goes out of view: the pick-up goes back, and comes again with the sector.
        pool->ReturnToPool(respawner->controlledObject.get());
        Enable(false);
        Enable(true);
        ASSERT_TRUE(respawner->IsObjectSpawned()) << round;

        // Taken: not before 60 s, then at the next enabling, and the log says so.
        respawner->controlledObject->GetComponent<PickUp>()->TakePickUp();
        EXPECT_FALSE(respawner->IsObjectSpawned());
        Frames(295, 0.2f);   // 59 s
        Enable(false);
        Enable(true);
        EXPECT_FALSE(respawner->IsObjectSpawned()) << round;
        Frames(10, 0.2f);
        Enable(false);
        Enable(true);
        ASSERT_TRUE(respawner->IsObjectSpawned()) << round;
        EXPECT_TRUE(log.ContainsSubstring("ObjectRespawner Respawner: Cash is back after 6")) << round;
    }
}

TEST_F(Respawners, ARandomRespawnerDrawsWhetherAndWhatToPlaceAtEachEnabling) {
    Scene& scene = SceneManager::GetActiveScene();
    GameObject* big = scene.CreateTemplate("Big");
    big->AddComponent<HitEntity>();
    GameObject* small = scene.CreateTemplate("Small");
    small->AddComponent<HitEntity>();
    GameObject* point = GameObject::Create("RandomRespawner");
    point->SetActive(false);
    auto* random = point->AddComponent<RandomObjectRespawner>();
    random->RespawnTime = 0.0f;
    random->Chances = {{small, 1.0f}, {big, 3.0f}};

    // The chances are scaled to add up to 100 and stored back.
    random->SetRandomObject();
    EXPECT_FLOAT_EQ(random->Chances[0].Percent, 25.0f);
    EXPECT_FLOAT_EQ(random->Chances[1].Percent, 75.0f);

    // At 30 % anything is placed on about 30 % of the enablings; what is placed follows the
    // chances.
    random->ChanesOfGeneration = 30.0f;
    int placed = 0, bigOnes = 0;
    constexpr int kEnablings = 1000;
    for (int i = 0; i < kEnablings; ++i) {
        point->SetActive(true);
        if (GameObject* object = random->controlledObject.get()) {
            ++placed;
            if (pool->PrefabOf(object) == big) ++bigOnes;
            pool->ReturnToPool(object);
        }
        point->SetActive(false);
    }
    EXPECT_NEAR(placed, 300, 60);
    EXPECT_NEAR(static_cast<double>(bigOnes) / placed, 0.75, 0.1);
}

} // namespace
