// The hero brought back: besides his meters and movement (move-state tests), the rope is put
// away, the mini-map follows him again and the robot traffic's spawn timer starts anew.
#include "character/rope/rope.h"
#include "tests/character/hero/hero_fixture.h"
#include "ui/map/mini_map.h"
#include "vehicles_traffic/traffic/traffic_manager.h"

namespace game::testing {
namespace {

using Resurrection = HeroFixture;

TEST_F(Resurrection, TheRopeIsPutAwayAndTheMapAndTheRobotTimerStartFromTheHeroAgain) {
    auto* map = GameObject::Create("MiniMap")->AddComponent<MiniMap>();
    auto* traffic = GameObject::Create("TrafficManager")->AddComponent<TrafficManager>();
    GameObject* elsewhere = GameObject::Create("SomeCar");
    map->SetTarget(elsewhere->transform());
    Rope* rope = hero->GetComponentInChildren<Rope>(true);
    ASSERT_NE(rope, nullptr);
    rope->ShootTarget(Position() + Vector3(0, 5, 10), 0.5f, 0.5f, false);
    Steps(5);
    ASSERT_TRUE(rope->RopeEnabled());

    hero->OnHit(DamageType::Instant, nullptr, 1000.0f, Vector3(), Vector3(), 0.0f);
    Steps(50);
    const float broughtBackAt = Time::time;
    hero->Resurrect();
    EXPECT_FALSE(rope->RopeEnabled());
    EXPECT_EQ(rope->state, Rope::State::disabled);
    EXPECT_EQ(map->Target.get(), hero->transform());
    EXPECT_FLOAT_EQ(traffic->lastTransformerSpawnTime(), broughtBackAt);
}

TEST_F(Resurrection, WithoutTrafficOrMapTheHeroIsStillBroughtBackWhole) {
    hero->OnHit(DamageType::Instant, nullptr, 1000.0f, Vector3(), Vector3(), 0.0f);
    Steps(2);
    hero->Resurrect();
    EXPECT_FALSE(hero->Dead);
    EXPECT_TRUE(hero->gameObject()->activeSelf());
    EXPECT_EQ(CameraManager::Instance()->CameraTarget.get(), hero->transform());
}

} // namespace
} // namespace game::testing
