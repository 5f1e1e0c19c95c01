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
#include "combat/npc/base_status_npc.h"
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

namespace {

class CityRivalFighters : public fixtures::GameSceneTest {};

// Two fighters of hostile sides (a gang member and one on the police's side) up the avenue
// from the hero: each sees the other's body in his sight's reach (18 m), and only there; the
// other's sensors, which reach 18 m farther, bring no target.
TEST_F(CityRivalFighters, AFighterSeesARivalsBodyOnlyWithinHisSightsReach) {
    struct Case {
        float apart;
        bool seen;
    };
    for (const Case c : {Case{12.0f, true}, Case{28.0f, false}}) {
        SCOPED_TRACE(c.apart);
        std::vector<SmartHumanoidController*> fighters;
        for (float z : {40.0f, 40.0f + c.apart}) {
            GameObject* copy = PoolManager::Instance().GetFromPool(SceneManager::GetActiveScene().FindTemplate("GangMember"),
                                                                   city::SpawnPoint + Vector3(0, 0, z),
                                                                   Quaternion::Euler(0, 0, 0));
            ASSERT_NE(copy, nullptr);
            auto* npc = copy->GetComponent<HumanoidNPC>();
            fighters.push_back(dynamic_cast<SmartHumanoidController*>(npc->ChangeController(BaseNPC::NPCControllerType::Smart)));
            ASSERT_NE(fighters.back(), nullptr);
        }
        HitEntity* gangster = fighters[0]->CurrentControlledNpc->StatusNpc.get();
        HitEntity* rival = fighters[1]->CurrentControlledNpc->StatusNpc.get();
        ASSERT_NE(gangster, nullptr);
        ASSERT_NE(rival, nullptr);
        rival->Faction = Faction::Police;
        Frames(10);
        auto sees = [](const SmartHumanoidController* who, const HitEntity* target) {
            for (const Ref<HitEntity>& seen : who->TargetsInSight())
                if (seen.get() == target) return true;
            return false;
        };
        EXPECT_EQ(sees(fighters[0], rival), c.seen);
        EXPECT_EQ(sees(fighters[1], gangster), c.seen);
        for (SmartHumanoidController* fighter : fighters) PoolManager::Instance().ReturnToPool(fighter->CurrentControlledNpc->gameObject());
        Frames(2);
    }
}

} // namespace
