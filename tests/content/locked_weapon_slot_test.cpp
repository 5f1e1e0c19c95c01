// A locked slot of the HUD's weapon-choice panel offers its unlocking item for gems in the
// yes/no dialog: yes buys it and the slot opens; without the gems the yes button is disabled.
#include <gtest/gtest.h>

#include "character/hero/player_manager.h"
#include "combat/weapons/weapon_controller.h"
#include "content/scenes.h"
#include "progression/items/game_item.h"
#include "progression/player_info/player_info_manager.h"
#include "tests/fixtures/game_scene_fixture.h"
#include "ui/hud/ui_weapon_helper.h"
#include "ui/menus/universal_yes_no_panel.h"
#include "ui/shop/shop_manager.h"

using namespace game;

namespace {

class LockedWeaponSlot : public fixtures::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The universal slot is sold separately.
        unlock = GameObject::Create("UniversalSlotItem")->AddComponent<GameItem>();
        unlock->ID = 9501;
        unlock->ShopVariables.Name = "UniversalSlot";
        unlock->ShopVariables.price = 50;
        unlock->ShopVariables.gemPrice = true;
        holder = PlayerManager::Instance()->WeaponController.get();
        ASSERT_TRUE(holder);
        holder->WeaponSet.Slot(5)->BuyToUnlock = unlock;
    }
    UIWeaponHelper* SlotButton() const {
        GameObject* slot = GameObject::Find("UI/Canvas/WeaponPanel/Slot5");
        return slot ? slot->GetComponent<UIWeaponHelper>() : nullptr;
    }
    GameItem* unlock = nullptr;
    WeaponController* holder = nullptr;
};

} // namespace

TEST_F(LockedWeaponSlot, YesBuysTheSlotForItsGemsAndTheSlotOpens) {
    PlayerInfoManager::set_Gems(80);
    Tap("UI/Canvas/Game/Weapon");
    ASSERT_TRUE(SlotButton());
    EXPECT_TRUE(SlotButton()->SlotIsLocked());
    Tap("UI/Canvas/WeaponPanel/Slot5");
    UniversalYesNoPanel* dialog = UniversalYesNoPanel::Instance();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->HeaderText->text, "购买槽?");
    EXPECT_EQ(dialog->MessageText->text, "你确定购买 UniversalSlot 花费 50 宝石?");
    EXPECT_TRUE(dialog->YesButton->interactable());
    EXPECT_EQ(holder->currentSlotIndex, 0);   // the hand is not changed by a locked slot

    Tap("UI/Canvas/YesNoPanel/Content/Yes");
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(ShopManager::BoughtAlredy(unlock));
    EXPECT_EQ(PlayerInfoManager::Gems(), 30);
    EXPECT_FALSE(SlotButton()->SlotIsLocked());
    EXPECT_EQ(Time::timeScale, 0.0f);   // the weapon panel's pause holds: the dialog did not take it
}

TEST_F(LockedWeaponSlot, WithoutTheGemsYesIsDisabledAndNoLeavesTheSlotLocked) {
    PlayerInfoManager::set_Gems(10);
    Tap("UI/Canvas/Game/Weapon");
    Tap("UI/Canvas/WeaponPanel/Slot5");
    UniversalYesNoPanel* dialog = UniversalYesNoPanel::Instance();
    ASSERT_TRUE(dialog && dialog->IsShown());
    EXPECT_FALSE(dialog->YesButton->interactable());
    Tap("UI/Canvas/YesNoPanel/Content/No");
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FALSE(ShopManager::BoughtAlredy(unlock));
    EXPECT_EQ(PlayerInfoManager::Gems(), 10);
    EXPECT_TRUE(SlotButton()->SlotIsLocked());
}
