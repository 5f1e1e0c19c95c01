// The drops of the demo city's people are pick-ups the hero takes: a civilian who dies beside
// the hero leaves money, and the hero walking north over it takes it.
#include <gtest/gtest.h>

#include "combat/npc/humanoid_status_npc.h"
#include "combat/registry/entity_manager.h"
#include "content/city/city_places.h"
#include "content/city/weapon_pickups.h"
#include "content/scenes.h"
#include "core/pool/pool_manager.h"
#include "platform/input/cross_platform_input_manager.h"
#include "progression/pickups/money_pickup.h"
#include "progression/pickups/pick_up_manager.h"
#include "progression/pickups/weapon_pickup.h"
#include "progression/player_info/player_info_manager.h"
#include "tests/fixtures/game_scene_fixture.h"
#include "ui/shop/shop_manager.h"

using namespace game;

namespace {

class DemoCityDrops : public fixtures::GameSceneTest {
protected:
    void TearDown() override {
        CrossPlatformInputManager::SetAxis("Vertical", 0.0f);
        GameSceneTest::TearDown();
    }
};

} // namespace

TEST_F(DemoCityDrops, ACiviliansMoneyDropIsTakenByTheHeroWalkingOverIt) {
    Scene& scene = SceneManager::GetActiveScene();
    // The shotgun on the sidewalk is where the demo's hero walks anyway.
    const Ref<GameObject> shotgun = GameObject::Find("ShotgunPickup");
    ASSERT_TRUE(shotgun);
    EXPECT_TRUE(shotgun->GetComponent<WeaponPickup>());
    EXPECT_LT((shotgun->transform()->position() - content::city::ShotgunPickupPoint).magnitude(), 1e-3f);

    const Vector3 street = content::city::SpawnPoint + Vector3(-1.0f, 0.0f, 10.0f);
    auto* civilian = PoolManager::Instance()
                         .GetFromPool(scene.FindTemplate("Civilian"), street, Quaternion::identity)
                         ->GetComponent<HumanoidStatusNPC>();
    ASSERT_TRUE(civilian);
    Frames(2);
    PickUpManager* pickups = PickUpManager::Instance();
    const int moneyBefore = pickups->Placed(PickUpManager::PickupType::Money);
    civilian->OnDie();
    ASSERT_EQ(pickups->Placed(PickUpManager::PickupType::Money), moneyBefore + 1);
    const Ref<PickUp> drop = pickups->DropedPickups().back();
    ASSERT_TRUE(dynamic_cast<MoneyPickup*>(drop.get()));
    EXPECT_TRUE(drop->gameObject()->activeInHierarchy());

    const int money = PlayerInfoManager::Money();
    CrossPlatformInputManager::SetAxis("Vertical", 1.0f);
    for (int i = 0; i < 50 * 6 && drop->gameObject()->activeSelf(); ++i) Frame();
    CrossPlatformInputManager::SetAxis("Vertical", 0.0f);
    EXPECT_FALSE(drop->gameObject()->activeSelf());
    EXPECT_TRUE(pickups->PickupWasTaked(drop.get()));
    EXPECT_GE(PlayerInfoManager::Money() - money, PickUpManager::MinMoney);
    EXPECT_FALSE(shotgun);   // on the way north the hero has taken the shotgun too
}
