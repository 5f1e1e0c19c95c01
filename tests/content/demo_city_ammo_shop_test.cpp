// The ammunition counter of the demo city: opened from the HUD's weapon panel for the weapon in
// hand, it sells a stack of that weapon's rounds at the catalogue's price, into the reserve the
// weapon draws on; whatever it refuses costs nothing and gives nothing.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/modes/camera_mode.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "combat/ammo/joint_ammo_container.h"
#include "combat/weapons/ranged_weapon.h"
#include "combat/weapons/weapon_controller.h"
#include "content/templates/weapons.h"
#include "progression/items/game_item_ammo.h"
#include "progression/items/items_manager.h"
#include "progression/player_info/player_info_manager.h"
#include "tests/fixtures/game_scene_fixture.h"
#include "ui/shop/ammo_shop.h"
#include "ui/shop/shop_manager.h"

namespace game {
namespace {

namespace ids = content::weapon_ids;

class AmmoCounter : public fixtures::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        GameObject* counter = GameObject::Find("AmmoCounter");
        ASSERT_NE(counter, nullptr);
        shop = counter->GetComponent<AmmoShop>();
        ASSERT_NE(shop, nullptr);
    }
    // The pistol (slot 2 of the new hero) in hand, through the weapon panel.
    RangedWeapon* HoldPistol() {
        Tap("UI/Canvas/Game/Weapon");
        Tap("UI/Canvas/WeaponPanel/Slot2");
        RangedWeapon* pistol = AmmoShop::HeroFirearm();
        EXPECT_NE(pistol, nullptr);
        EXPECT_NE(pistol ? pistol->AmmoContainer.get() : nullptr, nullptr);
        return pistol;
    }
    static GameItemAmmo* Rounds9mm() { return dynamic_cast<GameItemAmmo*>(ItemsManager::Instance()->GetItem(ids::Ammo9mm)); }
    // The reserve as the store holds it, read back as a new run would.
    static int StoredReserve() {
        ShopManager::LoadBI();
        return ShopManager::GetBIValue(ids::Ammo9mm, false);
    }

    AmmoShop* shop = nullptr;
};

TEST_F(AmmoCounter, SellsAStackOfTheWeaponInHandAtTheCataloguePrice) {
    RangedWeapon* pistol = HoldPistol();
    ASSERT_NE(pistol, nullptr);
    GameItemAmmo* rounds = Rounds9mm();
    ASSERT_NE(rounds, nullptr);
    const int price = ShopManager::ShownPrice(rounds);
    const int stack = rounds->ShopVariables.PerStackAmount;
    ASSERT_GT(price, 0);
    ASSERT_GT(stack, 0);
    PlayerInfoManager::set_Money(1000);
    const int reserve = pistol->ReserveCount();
    CameraManager* cameras = CameraManager::Instance();
    CameraMode* heroCamera = cameras->GetCurrentCameraMode();
    Transform* heroTarget = cameras->CameraTarget.get();

    Tap("UI/Canvas/Game/Weapon");
    Tap("UI/Canvas/WeaponPanel/Ammo");
    ASSERT_TRUE(shop->IsOpen());
    EXPECT_TRUE(GameObject::Find("UI/Canvas/AmmoShop")->activeSelf());
    // The counter shows the pistol's model, pushed out, with its own camera on it.
    ASSERT_GE(shop->currentWeapIndex, 0);
    GameObject* model = shop->Weapons[static_cast<size_t>(shop->currentWeapIndex)].WeaponObject.get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(shop->Weapons[static_cast<size_t>(shop->currentWeapIndex)].WeaponName, WeaponNameList::Pistol);
    EXPECT_EQ(cameras->GetCurrentCameraMode(), shop->cameraMode.get());
    EXPECT_EQ(cameras->CameraTarget.get(), model->transform());
    Frames(20);
    EXPECT_NEAR(model->transform()->localPosition().x, static_cast<float>(shop->PushStrength), 0.1f);
    EXPECT_EQ(GameObject::Find("UI/Canvas/AmmoShop/Price")->GetComponent<Text>()->text,
              std::to_string(stack) + " ROUNDS: " + std::to_string(price));

    Tap("UI/Canvas/AmmoShop/Buy");
    EXPECT_EQ(PlayerInfoManager::Money(), 1000 - price);
    EXPECT_EQ(pistol->ReserveCount(), reserve + stack);
    EXPECT_EQ(StoredReserve(), reserve + stack);
    EXPECT_EQ(PlayerManager::Instance()->WeaponController->AmmoText->text, pistol->AmmoCountText());
    EXPECT_EQ(GameObject::Find("UI/Canvas/AmmoShop/Money")->GetComponent<Text>()->text,
              "$ " + std::to_string(1000 - price));
    EXPECT_TRUE(log.ContainsSubstring("AmmoShop: bought " + std::to_string(stack) + " rounds of mm9 for the Pistol for " +
                                      std::to_string(price) + " money; rounds"));
    EXPECT_TRUE(log.ContainsSubstring("money 1000 -> " + std::to_string(1000 - price)));

    // Closing pulls the model back and gives the camera back to the hero.
    Tap("UI/Canvas/AmmoShop/Close");
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_FALSE(GameObject::Find("UI/Canvas/AmmoShop", true)->activeSelf());
    EXPECT_EQ(cameras->GetCurrentCameraMode(), heroCamera);
    EXPECT_EQ(cameras->CameraTarget.get(), heroTarget);
    Frames(20);
    EXPECT_NEAR(model->transform()->localPosition().x, 0.0f, 0.1f);
}

TEST_F(AmmoCounter, ARefusalChargesNothingAndGivesNothing) {
    GameItemAmmo* rounds = Rounds9mm();
    ASSERT_NE(rounds, nullptr);
    const int price = ShopManager::ShownPrice(rounds);
    const int stack = rounds->ShopVariables.PerStackAmount;
    struct Case {
        const char* what;
        bool holdPistol;
        int money;
        int reserve;     // the pistol's reserve before
        int maxAmount;   // the catalogue's most of the rounds (0: unlimited)
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"too little money", true, price - 1, 24, 0,
         std::to_string(stack) + " rounds of mm9 cost " + std::to_string(price) + " money and the player has " +
             std::to_string(price - 1) + "; nothing is bought"},
        {"the item's most reached", true, 5000, 24, 24 + stack, "the Pistol's reserve is full (24 rounds of mm9)"},
        {"a count that would overflow", true, 5000, INT_MAX - stack + 1, 0, "the Pistol's reserve is full"},
        {"the fists in hand", false, 5000, 24, 0, "the hero holds no weapon that takes ammunition; nothing is bought"},
    };
    RangedWeapon* pistol = HoldPistol();
    ASSERT_NE(pistol, nullptr);
    JointAmmoContainer* reserve = pistol->AmmoContainer.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerManager::Instance()->WeaponController->ChooseSlot(c.holdPistol ? 2 : 0);
        Frames(3);
        ASSERT_EQ(AmmoShop::HeroFirearm() != nullptr, c.holdPistol);
        rounds->ShopVariables.MaxAmount = c.maxAmount;
        reserve->set_AmmoCount(c.reserve);
        reserve->SaveAmmo();
        PlayerInfoManager::set_Money(c.money);
        const int spent = PlayerInfoManager::TotalSpentMoney();

        EXPECT_FALSE(shop->BuyAmmo());
        EXPECT_EQ(PlayerInfoManager::Money(), c.money);
        EXPECT_EQ(PlayerInfoManager::TotalSpentMoney(), spent);
        EXPECT_EQ(reserve->AmmoCount(), c.reserve);
        EXPECT_EQ(StoredReserve(), c.reserve);
        EXPECT_TRUE(log.ContainsSubstring(std::string("AmmoShop: ") + c.logged)) << c.logged;
    }
}

TEST_F(AmmoCounter, TwoPurchasesInOneFrameEachChargeAndEachGive) {
    GameItemAmmo* rounds = Rounds9mm();
    ASSERT_NE(rounds, nullptr);
    const int price = ShopManager::ShownPrice(rounds);
    const int stack = rounds->ShopVariables.PerStackAmount;
    RangedWeapon* pistol = HoldPistol();
    ASSERT_NE(pistol, nullptr);
    const int reserve = pistol->ReserveCount();

    // Money for both: two stacks for two prices.
    PlayerInfoManager::set_Money(2 * price);
    EXPECT_TRUE(shop->BuyAmmo());
    EXPECT_TRUE(shop->BuyAmmo());
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
    EXPECT_EQ(pistol->ReserveCount(), reserve + 2 * stack);
    EXPECT_EQ(StoredReserve(), reserve + 2 * stack);

    // Money for one and a half: the second is refused whole.
    PlayerInfoManager::set_Money(price + price / 2);
    EXPECT_TRUE(shop->BuyAmmo());
    EXPECT_FALSE(shop->BuyAmmo());
    EXPECT_EQ(PlayerInfoManager::Money(), price / 2);
    EXPECT_EQ(pistol->ReserveCount(), reserve + 3 * stack);
    EXPECT_EQ(StoredReserve(), reserve + 3 * stack);
}

TEST_F(AmmoCounter, RoundsBoughtInTheShopReachTheReserveInUse) {
    // The shop's own ammunition category sells the same item: the rounds must reach the live
    // reserve, or the weapon's next save of its count would write them away again.
    RangedWeapon* pistol = HoldPistol();
    ASSERT_NE(pistol, nullptr);
    GameItemAmmo* rounds = Rounds9mm();
    ASSERT_NE(rounds, nullptr);
    PlayerInfoManager::set_Money(5000);
    const int reserve = pistol->ReserveCount();
    ASSERT_TRUE(ShopManager::Buy(rounds));
    EXPECT_EQ(pistol->ReserveCount(), reserve + rounds->ShopVariables.PerStackAmount);
    EXPECT_EQ(PlayerManager::Instance()->WeaponController->AmmoText->text, pistol->AmmoCountText());
    // The weapon saves its reserve whenever it changes: the bought rounds stay.
    pistol->AmmoContainer->SaveAmmo();
    EXPECT_EQ(StoredReserve(), reserve + rounds->ShopVariables.PerStackAmount);
}

TEST_F(AmmoCounter, OpensOnlyForAWeaponThatTakesAmmunition) {
    // The new hero holds his fists.
    ASSERT_EQ(AmmoShop::HeroFirearm(), nullptr);
    Tap("UI/Canvas/Game/Weapon");
    Tap("UI/Canvas/WeaponPanel/Ammo");
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_FALSE(GameObject::Find("UI/Canvas/AmmoShop", true)->activeSelf());
    EXPECT_TRUE(log.ContainsSubstring("AmmoShop: the hero holds no weapon that takes ammunition; the counter stays closed"));
}

} // namespace
} // namespace game
