// The demo city's HUD: the weapon button opens the weapon-choice panel and pauses, a slot
// button puts that slot's weapon in the hero's hand and resumes, and the pause button saves
// the player's values before play stops.
#include <gtest/gtest.h>

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "combat/weapons/ranged_weapon.h"
#include "combat/weapons/weapon_controller.h"
#include "content/scenes.h"
#include "core/saved_data/base_profile.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "progression/player_info/player_info_manager.h"
#include "tests/fixtures/game_scene_fixture.h"
#include "ui/map/mini_map.h"

using namespace game;

namespace {

class DemoCityHud : public fixtures::GameSceneTest {
protected:
    static GameObject* Panel() {
        GameObject* canvas = GameObject::Find("UI/Canvas");
        Transform* panel = canvas ? canvas->transform()->Find("WeaponPanel") : nullptr;
        return panel ? panel->gameObject() : nullptr;
    }
};

} // namespace

TEST_F(DemoCityHud, TheWeaponPanelPausesAndASlotButtonArmsTheHeroAndResumes) {
    WeaponController* holder = PlayerManager::Instance()->WeaponController.get();
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->AmmoText.get(), nullptr);   // the HUD's ammunition text is linked
    ASSERT_NE(Panel(), nullptr);
    ASSERT_FALSE(Panel()->activeSelf());

    Tap("UI/Canvas/Game/Weapon");
    EXPECT_TRUE(Panel()->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.0f);

    Tap("UI/Canvas/WeaponPanel/Slot2");
    auto* pistol = dynamic_cast<RangedWeapon*>(holder->CurrentWeapon());
    ASSERT_NE(pistol, nullptr);
    EXPECT_EQ(pistol->Name, "Pistol");
    EXPECT_FALSE(Panel()->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(holder->AmmoText->text, pistol->AmmoCountText());

    // An empty slot's button cannot be pressed: the pistol stays in hand.
    Tap("UI/Canvas/Game/Weapon");
    Tap("UI/Canvas/WeaponPanel/Slot4");
    EXPECT_EQ(holder->CurrentWeapon(), pistol);
    Tap("UI/Canvas/WeaponPanel/Close");
    EXPECT_FALSE(Panel()->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(DemoCityHud, ThePauseButtonSavesThePlayersValuesBeforePlayStops) {
    PlayerInfoManager* info = PlayerInfoManager::Instance();
    ASSERT_NE(info, nullptr);
    const std::string key = PlayerInfoManager::KeyOf(PlayerInfoType::Money);
    const int before = BaseProfile::ResolveValue<std::int32_t>(key, 0);
    info->ChangeInfoValue(PlayerInfoType::Money, 1, false);   // below the save step: not stored yet
    ASSERT_EQ(BaseProfile::ResolveValue<std::int32_t>(key, 0), before);

    Tap("UI/Canvas/Game/Pause");
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(BaseProfile::ResolveValue<std::int32_t>(key, 0), info->GetInfoValue(PlayerInfoType::Money));
}

TEST_F(DemoCityHud, OnlyTheMapCameraSeesTheMapAndAPressOnItMarksTheCitysGround) {
    MiniMap* map = MiniMap::Instance();
    ASSERT_NE(map, nullptr);
    const int layer = LayerMask::NameToLayer("MiniMap");
    ASSERT_EQ(layer, 21);
    EXPECT_EQ(map->MiniMapCamera->cullingMask, 1 << layer);
    EXPECT_EQ(Camera::main()->cullingMask & (1 << layer), 0);
    // The view cone turns with the game's camera.
    EXPECT_EQ(map->GameCamera.get(), Camera::main()->transform());
    // Under the map camera, straight down, lies the plane; the waypoint is the city's point
    // below the hero, not the plane's, deep under the city.
    Frame();
    const Vector3 hero = PlayerManager::Instance()->Player->transform()->position();
    ASSERT_TRUE(map->LocateUserMark(Vector3::zero));
    const Vector3 mark = map->UserMark->transform()->position();
    EXPECT_NEAR(mark.x, hero.x, 0.01f);
    EXPECT_NEAR(mark.z, hero.z, 0.01f);
    EXPECT_NEAR(mark.y, 0.0f, 0.1f);
}

TEST_F(DemoCityHud, TheVipBadgeTakesTheIconOfTheShopsVipBonusOfTheLevel) {
    GameObject* badge = GameObject::Find("UI/Canvas/Game/VipBadge");
    ASSERT_NE(badge, nullptr);
    auto* image = badge->GetComponent<Image>();
    EXPECT_EQ(image->sprite, Resources::Load<Sprite>("UI/Icons/vip"));
    PlayerInfoManager::Instance()->SetInfoValue(PlayerInfoType::VipLvL, 1);
    EXPECT_EQ(image->sprite, Resources::Load<Sprite>("UI/Icons/vip_1"));
}

TEST_F(DemoCityHud, TheLevelUpButtonOpensTheUpgradeScreenWhileTheGameWaits) {
    GameObject* button = GameObject::Find("UI/Canvas/Game/LevelUpButton", true);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->activeSelf());
    PlayerInfoManager::Instance()->SetInfoValue(PlayerInfoType::UpgradePoints, 1);
    ASSERT_TRUE(button->activeSelf());
    const float health = PlayerManager::Instance()->Player->Health.Max;

    Tap("UI/Canvas/Game/LevelUpButton");
    GameObject* screen = GameObject::Find("UI/Canvas/Upgrades", true);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.0f);
    Tap("UI/Canvas/Upgrades/Personage/Health");
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 0);
    EXPECT_GT(PlayerManager::Instance()->Player->Health.Max, health);
    EXPECT_FALSE(button->activeSelf());
    Tap("UI/Canvas/Upgrades/Close");
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_TRUE(GameObject::Find("UI/Canvas/Game", true)->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
}
