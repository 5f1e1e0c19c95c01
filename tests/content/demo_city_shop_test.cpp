// The shop of the demo city as the player uses it: opened from the pause panel (the preview
// room on top), an item bought with money and one with gems at the price shown, a bought
// weapon put into the slot chosen in its dialog, the gems-for-money exchange, the preview of
// clothes, closing the shop giving back the time scale it found, and a shop without its
// preview room.
#include <gtest/gtest.h>

#include "character/abilities/player_ability_manager.h"
#include "character/hero/player_manager.h"
#include "progression/items/game_item_ability.h"
#include "ui/menus/universal_yes_no_panel.h"
#include "combat/weapons/weapon_controller.h"
#include "content/scene_builders.h"
#include "content/templates/item_catalogue.h"
#include "content/templates/weapons.h"
#include "progression/items/game_item.h"
#include "progression/items/items_manager.h"
#include "progression/player_info/player_info_manager.h"
#include "tests/fixtures/game_scene_fixture.h"
#include "ui/menus/menu_panel_manager.h"
#include "ui/shop/loadout.h"
#include "ui/shop/player_store_profile.h"
#include "ui/shop/sales_manager.h"
#include "ui/shop/shop_elements.h"
#include "ui/shop/shop_manager.h"
#include "ui/shop/ui_highlights_manager.h"
#include "ui/shop/weapon_dialog_panel.h"
#include "ui/shop_room/preview_manager.h"

using namespace game;
namespace weapon_ids = content::weapon_ids;

namespace {

// Ends in a slash so that a panel's own path can follow directly. It is a plain C string, so a
// literal can be added to it only after one side is a std::string, hence the std::string(kShop) in
// the tests.
constexpr const char* kShop = "UI/Canvas/Shop/";

// Drives the shop through its buttons, tapped by their scene paths, and then reads the result from
// three places: the shop's own state, the player's purse and loadout, and the log. The tests share
// no setup beyond the cleared sales, so each one sets the money and gems it counts on before it
// opens the shop.
class DemoCityShop : public fixtures::GameSceneTest {
protected:
    // The sales list is static and would outlive a test. It is cleared after the base setup, so
    // that nothing entered during that setup stays, and exact sums such as 2000 - 1500 = 500
    // depend on it being empty.
    void SetUp() override {
        GameSceneTest::SetUp();
        // No sale today: the prices are the list prices.
        SalesManager::currentSales.clear();
    }
    // The Shop button sits on the pause panel, so the pause has to be tapped first, and time is
    // already stopped when the shop opens. A failed ASSERT here leaves only this helper; the
    // calling test runs on.
    void OpenShop() {
        Tap("UI/Canvas/Game/Pause");
        Tap("UI/Canvas/Pause/Shop");
        ASSERT_TRUE(ShopManager::IsOpen());
    }
    // The category tap already selects the first item of that category. For that item the second
    // tap is a repeat: it stays the current item, but the preview switches back to the player's
    // own outfit. A test that looks at the preview of a first item should therefore tap the
    // category alone.
    void ShowItem(const std::string& category, const std::string& item) {
        Tap(kShop + std::string("Categories/") + category);
        Tap(kShop + std::string("Elements/") + category + "/Viewport/Content/" + item);
    }
    static GameItem* CatalogueItem(int id) { return ItemsManager::Instance()->GetItem(id); }
    static ShopManager* Shop() { return ShopManager::Instance(); }
    // Null while no element is selected, so tests assert it before they read its ID.
    static GameItem* Current() { return Shop()->currentItem ? Shop()->currentItem->GameItem.get() : nullptr; }
    // True only if the object and all its parents are active. A path that finds nothing also
    // counts as not shown, so a false result does not prove that the object exists.
    static bool Shown(const std::string& path) {
        GameObject* object = GameObject::Find(kShop + path);
        return object && object->activeInHierarchy();
    }
    static WeaponController* Holder() { return PlayerManager::Instance()->WeaponController.get(); }
};

TEST_F(DemoCityShop, OpensFromThePausePanelOverThePreviewRoomAndClosesBackToIt) {
    OpenShop();
    EXPECT_EQ(Time::timeScale, 0.0f);
    Frames(5);   // the preview room's load completes
    ASSERT_NE(SceneManager::GetSceneByName("ShopRoom"), nullptr);
    // The preview room is loaded beside the game, not in place of it: both scenes are present and
    // the game stays the active one.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
    // The first category's first item is shown.
    ASSERT_TRUE(Current());
    EXPECT_EQ(Current()->ID, weapon_ids::Bat);
    EXPECT_TRUE(Shown("Elements/Weapons"));
    EXPECT_FALSE(Shown("Elements/Clothes"));

    Tap(std::string(kShop) + "Close");
    EXPECT_FALSE(ShopManager::IsOpen());
    EXPECT_TRUE(log.ContainsSubstring("ShopManager: the shop closes"));
    // Two stops are nested here. The shop found a time scale of 0 from the pause and gives that 0
    // back; only Resume brings it to 1.
    EXPECT_EQ(Time::timeScale, 0.0f) << "the pause panel's pause holds";
    Tap("UI/Canvas/Pause/Resume");
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(DemoCityShop, ClosingTheShopGivesBackTheTimeScaleItFound) {
    GameObject* canvas = GameObject::Find("UI/Canvas");
    auto* panels = canvas->GetComponent<MenuPanelManager>();
    // The shop panel is still inactive, so the search has to include inactive objects; the game
    // panel is showing and needs no such flag.
    Animator* shopPanel = GameObject::Find("UI/Canvas/Shop", true)->GetComponent<Animator>();
    Animator* gamePanel = GameObject::Find("UI/Canvas/Game")->GetComponent<Animator>();
    Frames(5);   // the preview room is up: it stops time while the shop shows
    // The 0.5 is the telling case: a shop that simply set the scale to 1 on closing would pass
    // with 1 and fail here.
    for (float found : {1.0f, 0.5f}) {
        SCOPED_TRACE(found);
        Time::timeScale = found;
        // The panel is opened directly, because going through the pause panel would set the scale
        // to 0 first and the shop would never find the value under test.
        panels->OpenPanel(shopPanel);
        Frames(2);
        ASSERT_TRUE(ShopManager::IsOpen());
        EXPECT_EQ(Time::timeScale, 0.0f);
        panels->OpenPanel(gamePanel);
        Frames(2);
        EXPECT_FALSE(ShopManager::IsOpen());
        EXPECT_EQ(Time::timeScale, found);
    }
}

TEST_F(DemoCityShop, BuysWithMoneyAndWithGemsAtThePriceShown) {
    PlayerInfoManager::set_Money(2000);
    PlayerInfoManager::set_Gems(50);
    OpenShop();
    ShowItem("Clothes", "KevlarVest");
    ASSERT_TRUE(Current());
    ASSERT_EQ(Current()->ID, content::item_ids::KevlarVest);
    EXPECT_EQ(Shop()->Links.Price->text, "1500");
    // The icon beside the number is what tells the player which currency the price is in.
    EXPECT_EQ(Shop()->Links.PriceIcon->sprite, Shop()->ShopIcons.Money);
    EXPECT_TRUE(Shown("BuyPanel/Buy"));
    Tap(std::string(kShop) + "BuyPanel/Buy");
    EXPECT_EQ(PlayerInfoManager::Money(), 500);
    EXPECT_TRUE(ShopManager::BoughtAlredy(content::item_ids::KevlarVest));
    // Buying clothes also puts them on: the saved loadout changes without a tap on the equip
    // button.
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().Skin.at("BodyID"), content::item_ids::KevlarVest);
    EXPECT_FALSE(Shown("BuyPanel")) << "owned once: not for sale again";

    ShowItem("Clothes", "Helmet");
    EXPECT_EQ(Shop()->Links.Price->text, "40");
    EXPECT_EQ(Shop()->Links.PriceIcon->sprite, Shop()->ShopIcons.Gems);
    Tap(std::string(kShop) + "BuyPanel/Buy");
    // 50 - 40 = 10 gems, while the money stays at the 500 left by the vest: a purchase draws on
    // one currency only.
    EXPECT_EQ(PlayerInfoManager::Gems(), 10);
    EXPECT_EQ(PlayerInfoManager::Money(), 500);
    EXPECT_TRUE(ShopManager::BoughtAlredy(content::item_ids::Helmet));
    EXPECT_TRUE(log.ContainsSubstring("ShopManager: Helmet bought for 40 gems; money 500, gems 10"));
}

TEST_F(DemoCityShop, ABoughtWeaponGoesIntoTheSlotChosenInItsDialog) {
    PlayerInfoManager::set_Money(5000);
    OpenShop();
    ShowItem("Weapons", "Shotgun");
    Tap(std::string(kShop) + "BuyPanel/Buy");
    ASSERT_TRUE(ShopManager::BoughtAlredy(weapon_ids::Shotgun));
    ASSERT_TRUE(Shown("Dialogs/WeaponSlots"));
    // A shotgun goes into the main slot or the universal one, nowhere else.
    struct Case {
        const char* slot;
        bool available;
    };
    for (const Case& c : {Case{"Slot1", false}, Case{"Slot2", false}, Case{"Slot3", true}, Case{"Slot4", false},
                          Case{"Slot5", true}}) {
        auto* button = GameObject::Find(std::string(kShop) + "Dialogs/WeaponSlots/" + c.slot)->GetComponent<Button>();
        EXPECT_EQ(button->interactable(), c.available) << c.slot;
    }
    // Slot 5 is chosen although slot 3 is free too, so a shop that ignored the choice and filled
    // the main slot would be caught by the last check.
    Tap(std::string(kShop) + "Dialogs/WeaponSlots/Slot5");
    EXPECT_FALSE(Shown("Dialogs"));
    Weapon* inSlot = Holder()->WeaponSet.Slot(5)->WeaponPrefab.get();
    ASSERT_TRUE(inSlot);
    EXPECT_EQ(inSlot->gameObject()->name, "Shotgun");
    // The choice has to arrive twice: in the hero's live weapon set, checked above, and in the
    // stored loadout, where the key is made from the slot number and the value is the item's ID.
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().Weapons.at(Loadout::KeyFromWeaponSlot(5)), weapon_ids::Shotgun);
    EXPECT_TRUE(Holder()->WeaponSet.Slot(3)->WeaponPrefab == nullptr);
}

TEST_F(DemoCityShop, ALockedSlotOffersItsUnlockForGemsAndAnActiveAbilityGoesOnlyToActiveSlots) {
    // The main slot is sold separately.
    auto* unlock = GameObject::Create("MainSlotItem")->AddComponent<GameItem>();
    // An ID of the test's own, under which the purchase of the slot is recorded.
    unlock->ID = 9502;
    unlock->ShopVariables.Name = "MainSlot";
    unlock->ShopVariables.price = 30;
    unlock->ShopVariables.gemPrice = true;
    // Linking an item that is not yet owned is what locks the slot. It has to be done before the
    // dialog opens, since the dialog shows the lock from its first appearance.
    Holder()->WeaponSet.Slot(3)->BuyToUnlock = unlock;
    PlayerInfoManager::set_Money(5000);
    PlayerInfoManager::set_Gems(100);
    OpenShop();
    ShowItem("Weapons", "Rifle");
    Tap(std::string(kShop) + "BuyPanel/Buy");
    ASSERT_TRUE(Shown("Dialogs/WeaponSlots"));
    auto* locked = GameObject::Find(std::string(kShop) + "Dialogs/WeaponSlots/Slot3")->GetComponent<DialogWeaponSlotHelper>();
    EXPECT_TRUE(locked->BuyFirst);
    EXPECT_EQ(locked->ItemIcon->sprite, Shop()->ShopIcons.LockedSlotSprite);
    EXPECT_TRUE(locked->WaterMark->activeSelf());
    EXPECT_TRUE(GameObject::Find(std::string(kShop) + "Dialogs/WeaponSlots/Slot5")->GetComponent<Button>()->interactable());
    // Tapping a locked slot does not equip; it asks whether to buy the slot, and the weapon dialog
    // stays open behind the question.
    Tap(std::string(kShop) + "Dialogs/WeaponSlots/Slot3");
    UniversalYesNoPanel* offer = UniversalYesNoPanel::Instance();
    ASSERT_TRUE(offer && offer->IsShown());
    EXPECT_EQ(offer->MessageText->text, "你确定购买 MainSlot 花费 30 宝石?");
    Tap("UI/Canvas/YesNoPanel/Content/Yes");
    EXPECT_TRUE(ShopManager::BoughtAlredy(unlock));
    // 100 - 30 = 70. The rifle bought before was paid with money and left the gems alone.
    EXPECT_EQ(PlayerInfoManager::Gems(), 70);
    EXPECT_FALSE(locked->BuyFirst) << "the open dialog is refreshed";
    // The unlock alone places nothing: a second tap on the slot, now open, puts the rifle in.
    Tap(std::string(kShop) + "Dialogs/WeaponSlots/Slot3");
    ASSERT_TRUE(Holder()->WeaponSet.Slot(3)->WeaponPrefab);
    EXPECT_EQ(Holder()->WeaponSet.Slot(3)->WeaponPrefab->gameObject()->name, "Rifle");

    // The flight is an active ability: bought, its equip button opens the ability slots.
    ShowItem("Abilities", "SuperFly");
    Tap(std::string(kShop) + "BuyPanel/Buy");
    ASSERT_TRUE(ShopManager::BoughtAlredy(content::item_ids::FlyAbility));
    // Unlike a bought weapon, a bought ability opens no dialog by itself.
    EXPECT_FALSE(Shown("Dialogs"));
    Tap(std::string(kShop) + "Equip");
    ASSERT_TRUE(Shown("Dialogs/AbilitySlots"));
    for (const char* slot : {"Active0", "Active1", "Active2"})
        EXPECT_TRUE(GameObject::Find(std::string(kShop) + "Dialogs/AbilitySlots/" + slot)->GetComponent<Button>()->interactable());
    for (const char* slot : {"Passive0", "Passive4"})
        EXPECT_FALSE(GameObject::Find(std::string(kShop) + "Dialogs/AbilitySlots/" + slot)->GetComponent<Button>()->interactable());
    Tap(std::string(kShop) + "Dialogs/AbilitySlots/Active1");
    EXPECT_FALSE(Shown("Dialogs"));
    // Button Active1 stands for index 1 of the static ability array, so the numbering starts at 0,
    // whereas the weapon slots start at 1.
    ASSERT_TRUE(PlayerAbilityManager::ActiveAbilities[1]);
    EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[1]->ID, content::item_ids::FlyAbility);
}

TEST_F(DemoCityShop, TheExchangeBuysTheMissingMoneyWithGemsOnlyForWhatItBuys) {
    // A fixed price makes the sums below independent of the catalogue. 1000 - 250 leaves 750
    // missing; 8 gems bring 800, that is 100 each, and 7 would bring only 700.
    CatalogueItem(weapon_ids::Shotgun)->ShopVariables.price = 1000;
    PlayerInfoManager::set_Money(250);
    PlayerInfoManager::set_Gems(10);
    OpenShop();
    ShowItem("Weapons", "Shotgun");
    EXPECT_FALSE(Shown("BuyPanel/Buy"));
    EXPECT_TRUE(Shown("BuyPanel/Exchange"));
    Tap(std::string(kShop) + "BuyPanel/Exchange");
    ASSERT_TRUE(Shown("ExchangePanel"));
    EXPECT_EQ(Shop()->NeedMoneyText->text, "买这个产品需要 750 金钱");
    EXPECT_EQ(Shop()->MoneyText->text, "800");
    EXPECT_EQ(Shop()->GemText->text, "8");
    Tap(std::string(kShop) + "ExchangePanel/Exchange");
    // 10 - 8 = 2 gems, and 250 + 800 - 1000 = 50 money: one tap exchanges and buys, and the
    // surplus of the rounding stays with the player.
    EXPECT_EQ(PlayerInfoManager::Gems(), 2);
    EXPECT_EQ(PlayerInfoManager::Money(), 50);
    EXPECT_TRUE(ShopManager::BoughtAlredy(weapon_ids::Shotgun));
    EXPECT_FALSE(Shown("ExchangePanel"));
    // Pressed again for the owned shotgun, the exchange charges nothing.
    Shop()->PriceInGems = 2;
    Shop()->money = 200;
    Shop()->Exchange();
    EXPECT_EQ(PlayerInfoManager::Gems(), 2);
    EXPECT_EQ(PlayerInfoManager::Money(), 50);

    // Too few gems for the rifle's missing money: the gem dialog and its toast instead.
    Shop()->CloseDialogPanel();
    // With 50 money and 2 gems worth 200, the player can reach 250 at most, which is below the
    // rifle's price.
    ShowItem("Weapons", "Rifle");
    Tap(std::string(kShop) + "BuyPanel/Exchange");
    EXPECT_FALSE(Shown("ExchangePanel"));
    EXPECT_TRUE(Shown("Dialogs"));
    EXPECT_TRUE(log.ContainsSubstring("金钱或钻石不足！"));
    EXPECT_EQ(PlayerInfoManager::Gems(), 2);
    EXPECT_FALSE(ShopManager::BoughtAlredy(weapon_ids::Rifle));
}

TEST_F(DemoCityShop, ThePreviewRoomTriesClothesOnTheDummyAndShowsTheOutfitOnASecondTap) {
    OpenShop();
    Frames(5);
    PreviewManager* room = PreviewManager::Instance();
    ASSERT_TRUE(room);
    EXPECT_TRUE(room->ShopObject->activeSelf());
    // The clothes' first item, the vest, is shown with the category.
    Tap(std::string(kShop) + "Categories/Clothes");
    ASSERT_TRUE(room->PreviewLoadout);
    EXPECT_EQ(room->PreviewLoadout->Skin.at("BodyID"), content::item_ids::KevlarVest);
    // One item can fill several skin slots: the vest takes the arms as well as the body.
    EXPECT_EQ(room->PreviewLoadout->Skin.at("ArmsID"), content::item_ids::KevlarVest);
    EXPECT_EQ(room->PreviewDummy->transform()->parent()->gameObject()->name, "Wardrobe");
    EXPECT_EQ(room->currentPreviewAnim, PreviewAnimType::Body);
    // The room dresses the dummy from a loadout of its own, so trying on never touches the
    // player's, which still holds 0 for the body.
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().Skin.at("BodyID"), 0) << "only tried on";
    // The same item again shows the player's own outfit, a third time the item again.
    Tap(std::string(kShop) + "Elements/Clothes/Viewport/Content/KevlarVest");
    EXPECT_EQ(room->PreviewLoadout->Skin.at("BodyID"), 0);
    Tap(std::string(kShop) + "Elements/Clothes/Viewport/Content/KevlarVest");
    EXPECT_EQ(room->PreviewLoadout->Skin.at("BodyID"), content::item_ids::KevlarVest);
    // The sports car has no model of its own: it is said, and the dummy still moves.
    ShowItem("Vehicles", "SportsCar");
    EXPECT_TRUE(log.ContainsSubstring("Невозможно отобразить предмет, т.к не задана превью модель!"));
    EXPECT_EQ(room->currentPreviewObject, nullptr);
    Tap(std::string(kShop) + "Close");
    EXPECT_FALSE(room->ShopObject->activeSelf());
}

TEST_F(DemoCityShop, TheHighlightsLeadToTheTargetItsCategoryThenTheItemThenTheBuyButton) {
    OpenShop();
    UIHighlightsManager* tour = UIHighlightsManager::Instance();
    ASSERT_TRUE(tour);
    // The helmet suits this test because it is not the first of the clothes: the category tap does
    // not select it, and the step that points at the item can be seen.
    tour->SetTargetItem(CatalogueItem(content::item_ids::Helmet));
    // While a target is set, the other categories are hidden; its own category and Bonuses stay.
    for (const char* category : {"Weapons", "Ammo", "Clothes", "Bonuses"})
        EXPECT_EQ(Shown(std::string("Categories/") + category), std::string(category) == "Clothes" ||
                                                                    std::string(category) == "Bonuses")
            << category;
    Frames(2);
    GameObject* moving = tour->m_DinamicHighLights.get();
    EXPECT_TRUE(moving->activeSelf());
    // The same marker object is moved from step to step, so its position tells which step the tour
    // has reached. The last step switches it off and lights the separate mark on the buy button
    // instead.
    EXPECT_EQ(moving->transform()->position(), GameObject::Find(std::string(kShop) + "Categories/Clothes")->transform()->position());
    Tap(std::string(kShop) + "Categories/Clothes");
    EXPECT_EQ(moving->transform()->position(),
              GameObject::Find(std::string(kShop) + "Elements/Clothes/Viewport/Content/Helmet")->transform()->position());
    EXPECT_FALSE(tour->m_BuyShopButton->activeSelf());
    Tap(std::string(kShop) + "Elements/Clothes/Viewport/Content/Helmet");
    EXPECT_FALSE(moving->activeSelf());
    EXPECT_TRUE(tour->m_BuyShopButton->activeSelf());
    // A null target ends the tour and brings the hidden categories back.
    tour->SetTargetItem(nullptr);
    EXPECT_TRUE(Shown("Categories/Weapons"));
}

// The same scene without the preview room in the build.
class DemoCityShopWithoutRoom : public fixtures::EngineTest {
protected:
    // Starts from the bare engine and registers the game scene alone, so a request for the preview
    // room finds nothing. Layers and tags come before the scene is built, and the frame lets the
    // load finish before a test looks at it.
    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterLayersAndTags();
        SceneManager::RegisterScene("Game", 1, content::BuildGameScene);
        SceneManager::LoadScene("Game");
        Frame();
    }
};

TEST_F(DemoCityShopWithoutRoom, TheShopSaysSoAndStillSells) {
    // The message is already there after the load, before the shop is opened for the first time.
    EXPECT_TRUE(log.ContainsSubstring("ShopManager: there is no scene \"ShopRoom\"; the shop shows no preview"));
    PlayerInfoManager::set_Money(1000);
    auto* panels = GameObject::Find("UI/Canvas")->GetComponent<MenuPanelManager>();
    panels->OpenPanel(GameObject::Find("UI/Canvas/Shop", true)->GetComponent<Animator>());
    Frames(3);
    ASSERT_TRUE(ShopManager::IsOpen());
    EXPECT_EQ(PreviewManager::Instance(), nullptr);
    ShopManager* shop = ShopManager::Instance();
    // Selects and buys by direct calls, not taps. The shop opens on the weapons, so the boots'
    // element lies in a hidden list and is searched for among inactive objects too.
    shop->SelectItem(
        GameObject::Find("UI/Canvas/Shop/Elements/Clothes/Viewport/Content/CombatBoots", true)->GetComponent<ShopItem>());
    shop->Buy();
    EXPECT_TRUE(ShopManager::BoughtAlredy(content::item_ids::CombatBoots));
    // The boots cost 800, so 1000 - 800 = 200: the sale goes through in full although there is no
    // room to show them.
    EXPECT_EQ(PlayerInfoManager::Money(), 200);
}

} // namespace
