// The demo city's HUD: the weapon button opens the weapon-choice panel and pauses, a slot
// button puts that slot's weapon in the hero's hand and resumes, and the pause button saves
// the player's values before play stops.
#include <gtest/gtest.h>

#include "character/hero/player_manager.h"
#include "combat/weapons/ranged_weapon.h"
#include "combat/weapons/weapon_controller.h"
#include "content/scenes.h"
#include "core/saved_data/base_profile.h"
#include "progression/player_info/player_info_manager.h"
#include "tests/fixtures/game_scene_fixture.h"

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
