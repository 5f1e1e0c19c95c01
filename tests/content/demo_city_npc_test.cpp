// The demo city's NPCs: a civilian of the "Game" scene is knocked down into its ragdoll by a
// hard knock, gets up again, and dies in a grenade's explosion; the water of the sea and the
// river is where the city's layout puts it.
#include <gtest/gtest.h>

#include <vector>

#include "character/factions/factions_manager.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "combat/explosions/explosion.h"
#include "combat/npc/humanoid_status_npc.h"
#include "combat/ragdolls/ragdoll_wake_uper.h"
#include "combat/registry/entity_manager.h"
#include "content/city/city_places.h"
#include "content/layers.h"
#include "content/scenes.h"
#include "core/pool/pool_manager.h"
#include "core/saved_data/base_profile.h"
#include "tests/fixtures/game_scene_fixture.h"

using namespace game;

namespace {

// Runs the loaded "Game" scene and checks how people in it take a hard hit and where its water
// lies. The knocks are hand-built Collision records passed straight to OnCollisionEnter, so no
// moving car has to be simulated. From there the scene's own ragdoll and wake-up code runs frame
// by frame, until the person's object is active again or a frame limit runs out. The water test
// needs no play, only physics queries.
class DemoCityNpc : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterLayersAndTags();
        content::RegisterScenes();
        // Must come before the load: with the day's bonus still waiting, the scene opens its panel
        // with timeScale at 0, and nobody would get up.
        fixtures::TodaysBonusTaken();
        SceneManager::LoadScene("Game");
        Frame();
    }
};

} // namespace

TEST_F(DemoCityNpc, ACivilianIsKnockedDownGetsUpAndDiesInAnExplosion) {
    Scene& scene = SceneManager::GetActiveScene();
    GameObject* civilianTemplate = scene.FindTemplate("Civilian");
    ASSERT_NE(civilianTemplate, nullptr);
    ASSERT_NE(scene.FindTemplate("NpcRagdoll")->transform()->Find("metarig/hips"), nullptr);
    PoolManager& pool = PoolManager::Instance();
    const Vector3 street(content::city::SidewalkOffset, 0.0f, 60.0f);
    auto* civilian = pool.GetFromPool(civilianTemplate, street, Quaternion::identity)->GetComponent<HumanoidStatusNPC>();
    ASSERT_NE(civilian, nullptr);
    EXPECT_EQ(FactionsManager::Instance().GetRelations(Faction::Civilian, Faction::Police), Relations::Friendly);

    // A car strikes it head-on at 12 m/s.
    Collision knock;
    knock.relativeVelocity = Vector3(0, 0, -12.0f);
    // The contact is 1 m up on the +z side, and its normal points against the relative velocity,
    // so the full 12 m/s counts as impact.
    knock.contacts.push_back({street + Vector3(0, 1, 0.3f), Vector3(0, 0, 1), nullptr, nullptr, 0.0f});
    civilian->OnCollisionEnter(knock);
    EXPECT_FALSE(civilian->gameObject()->activeSelf());
    RagdollWakeUper* wakeUper = civilian->currentWakeUper.get();
    ASSERT_NE(wakeUper, nullptr);
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::Ragdolled);
    // In this head-on case the knock costs one health point per m/s: 12 m/s takes 12 off the
    // maximum.
    EXPECT_FLOAT_EQ(civilian->Health.Current, civilian->Health.Max - 12.0f);

    // Lying still, it gets up within a few seconds and is the civilian again, where it lay.
    std::vector<RagdollState> states;
    Vector3 hips;
    for (int i = 0; i < 50 * 10 && !civilian->gameObject()->activeSelf(); ++i) {
        // Only changes are recorded, so a state lasting many frames appears once. The sample is
        // taken while the civilian is still inactive, so Animated must be reached before he is
        // switched back on.
        if (states.empty() || states.back() != wakeUper->CurrentState) states.push_back(wakeUper->CurrentState);
        if (GameObject* ragdoll = civilian->currentRagdoll.get()) {
            // Overwritten on every pass, so after the loop it holds the last place seen before he
            // got up.
            hips = ragdoll->transform()->Find("metarig/hips")->position();
            // Stopping every bone before each frame keeps the wait from depending on how the
            // ragdoll happens to settle.
            for (Rigidbody* body : ragdoll->GetComponentsInChildren<Rigidbody>()) {
                body->set_velocity(Vector3::zero);
                body->set_angularVelocity(Vector3::zero);
            }
        }
        Frame();
    }
    ASSERT_TRUE(civilian->gameObject()->activeSelf());
    EXPECT_FALSE(civilian->IsDead());
    EXPECT_EQ(states, (std::vector<RagdollState>{RagdollState::Ragdolled, RagdollState::BlendToAnim,
                                                 RagdollState::Animated}));
    const Vector3 up = civilian->transform()->position();
    // Compares x and z only, since the hips and the object's origin may differ in height; the next
    // check covers y.
    EXPECT_LT(Vector2(up.x - hips.x, up.z - hips.z).magnitude(), 0.3f);
    EXPECT_GT(up.y, -0.05f) << "on the pavement, not under it";

    // A grenade at its feet.
    Physics::SyncTransforms();
    auto* grenade = pool.GetFromPool(scene.FindTemplate("Explosion"), civilian->transform()->position(),
                                     Quaternion::identity)->GetComponent<Explosion>();
    // No frame runs between this call and the checks, so the damage, the kill record and the
    // return to the pool must all happen inside Init.
    grenade->Init(nullptr, {});
    EXPECT_TRUE(civilian->IsDead());
    EXPECT_TRUE(EntityManager::Instance().EntityWasKilled(civilian));
    EXPECT_FALSE(pool.InUse(grenade->gameObject()));   // the blast went back to its pool
}

TEST_F(DemoCityNpc, TheHeroKnockedDownInTheCityGetsUpOnThePavement) {
    PlayerManager* players = PlayerManager::Instance();
    ASSERT_NE(players, nullptr);
    Player* hero = players->Player.get();
    ASSERT_NE(hero, nullptr);
    Frames(25);
    GameObject* car = GameObject::Create("Car");
    car->layer = 13;
    car->AddComponent<BoxCollider>();
    Collision knock;
    knock.gameObject = car;
    knock.collider = car->GetComponent<Collider>();
    knock.relativeVelocity = Vector3(-14, 0, 0);
    knock.contacts.push_back({hero->transform()->position() + Vector3(0.3f, 1, 0), Vector3(-1, 0, 0), nullptr, nullptr, 0.0f});
    hero->OnCollisionEnter(knock);
    // The car only serves as the other party in the knock. It goes before the next frame, so it
    // can't get in the way of the falling body.
    Object::DestroyImmediate(car);
    ASSERT_NE(hero->GetCurrentRagdoll(), nullptr);
    ASSERT_FALSE(hero->gameObject()->activeSelf());
    // Unlike the civilian's bones, the hero's are left to physics, so he has to come to rest by
    // himself within 750 frames.
    for (int i = 0; i < 50 * 15 && !hero->gameObject()->activeSelf(); ++i) Frame();
    ASSERT_TRUE(hero->gameObject()->activeSelf()) << "he got up";
    EXPECT_FALSE(hero->IsDead());
    EXPECT_EQ(hero->GetCurrentRagdoll(), nullptr);
    EXPECT_GT(hero->transform()->position().y, -0.05f);
}

TEST_F(DemoCityNpc, TheSeaAndTheRiverAreWaterAtTheirSurface) {
    GameObject* sea = GameObject::Find("Sea");
    GameObject* river = GameObject::Find("River");
    ASSERT_NE(sea, nullptr);
    ASSERT_NE(river, nullptr);
    for (GameObject* water : {sea, river}) {
        ASSERT_NE(water->GetComponent<Collider>(), nullptr) << water->name << " is the water volume";
        EXPECT_EQ(water->layer, 4);
        EXPECT_FLOAT_EQ(water->transform()->position().y, content::city::SeaLevel);
        EXPECT_TRUE(water->GetComponent<Collider>()->isTrigger());
    }
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::CheckSphere(content::city::InRiver + Vector3(0, -1, 0), 0.1f, 1 << 4));
    EXPECT_TRUE(Physics::CheckSphere(Vector3(0, -2, content::city::ShoreZ - 20.0f), 0.1f, 1 << 4));
    // The same depth as the sea probe, but under the city's origin: the water must not reach
    // beneath the streets there.
    EXPECT_FALSE(Physics::CheckSphere(Vector3(0, -2, 0), 0.1f, 1 << 4));
}
