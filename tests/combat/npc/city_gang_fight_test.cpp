// A gang member of the demo city on guard against the hero in the "Game" scene: he sees the hero,
// fights him with his pistol through the weapon classes the hero uses and hurts him; once the
// hero is dead he stops shooting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"
#include "combat/npc/humanoid_npc.h"
#include "combat/npc/smart/smart_humanoid_weapon_controller.h"
#include "combat/weapons/ranged_weapon.h"
#include "content/city/city_places.h"
#include "core/pool/pool_manager.h"
#include "tests/fixtures/game_scene_fixture.h"

using namespace game;
namespace city = content::city;

namespace {

class CityGangFight : public fixtures::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        hero = PlayerManager::Instance()->Player.get();
        ASSERT_NE(hero, nullptr);
        // 10 m up the hero's sidewalk, facing him.
        GameObject* copy = PoolManager::Instance().GetFromPool(
            SceneManager::GetActiveScene().FindTemplate("GangMember"),
            city::SpawnPoint + Vector3(0, 0, 10), Quaternion::Euler(0, 180, 0));
        ASSERT_NE(copy, nullptr);
        gangster = copy->GetComponent<HumanoidNPC>();
        // On guard, as the city's respawners put a gang's guards.
        gangster->ChangeController(BaseNPC::NPCControllerType::Smart);
        Frames(2);
    }

    SmartHumanoidController* Fighter() const { return dynamic_cast<SmartHumanoidController*>(gangster->CurrentController()); }

    Player* hero = nullptr;
    HumanoidNPC* gangster = nullptr;
};

TEST_F(CityGangFight, AGangMemberWhoSeesTheHeroShootsAndHurtsHim) {
    platform::LogCapture log;
    const float before = hero->Health.Current;
    for (int i = 0; i < 500 && hero->Health.Current >= before; ++i) Frame();
    SmartHumanoidController* smart = Fighter();
    ASSERT_NE(smart, nullptr) << "the sight of the hero makes him a fighter";
    EXPECT_EQ(smart->EnemyTarget(), hero);
    auto* pistol = dynamic_cast<RangedWeapon*>(smart->WeaponController->CurrentWeapon());
    ASSERT_NE(pistol, nullptr);
    EXPECT_LT(hero->Health.Current, before);
    EXPECT_LT(pistol->AmmoCount(), 24) << "the round came out of his pistol";
    EXPECT_TRUE(log.ContainsSubstring("GangMember(Clone) hits the hero with the Pistol: health "));
}

TEST_F(CityGangFight, ADeadHeroIsNoLongerShotAt) {
    for (int i = 0; i < 500 && hero->Health.Current >= hero->Health.Max; ++i) Frame();
    SmartHumanoidController* smart = Fighter();
    ASSERT_NE(smart, nullptr);
    hero->Die();
    Frames(30);
    platform::LogCapture log;
    Frames(150);
    EXPECT_NE(smart->EnemyTarget(), hero);
    EXPECT_FALSE(smart->AttackEnemy() && smart->EnemyTarget() == hero);
    EXPECT_FALSE(log.ContainsSubstring("hits the hero"));
}

} // namespace

namespace {

class CityGangHangout : public fixtures::GameSceneTest {};

// The hero coming into the south-east park, long after the game began, meets its gang: its guards come out of the pool
// as fighters and shoot him.
TEST_F(CityGangHangout, TheParksGuardsFightTheHeroWhoComes) {
    Player* hero = PlayerManager::Instance()->Player.get();
    ASSERT_NE(hero, nullptr);
    Frames(500);   // the park's sector has gone quiet
    const Vector3 at(205.5f, 0.15f, -226.0f);
    hero->transform()->set_position(at);
    if (Rigidbody* body = hero->GetComponent<Rigidbody>()) body->set_position(at);
    platform::LogCapture log;
    Frames(300);
    std::vector<HumanoidNPC*> guards;
    for (HumanoidNPC* npc : FindObjectsOfType<HumanoidNPC>())
        if (npc->gameObject()->name == "GangMember(Clone)") guards.push_back(npc);
    ASSERT_EQ(guards.size(), 3u);
    for (HumanoidNPC* guard : guards) {
        auto* smart = dynamic_cast<SmartHumanoidController*>(guard->CurrentController());
        ASSERT_NE(smart, nullptr);
        EXPECT_EQ(smart->EnemyTarget(), hero) << guard->transform()->position().ToString();
    }
    EXPECT_TRUE(log.ContainsSubstring("GangMember(Clone) hits the hero with the Pistol: health "));
}

} // namespace
