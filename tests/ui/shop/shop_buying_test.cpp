// The shop's prices, purchases and daily sales on a small catalogue: the sale price shown,
// tested and charged, what a purchase charges and gives (and when it charges nothing), and the
// sales drawn once a day on a fixed clock.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/saved_data/base_profile.h"
#include "progression/items/game_item.h"
#include "progression/items/game_item_bonus.h"
#include "progression/items/items_manager.h"
#include "progression/player_info/player_info_manager.h"
#include "tests/fixtures/engine_fixture.h"
#include "ui/shop/sales_manager.h"
#include "ui/shop/shop_manager.h"

namespace game {
namespace {

class ShopBuying : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Clock::SetUtcOffsetSource([](const DateTime&) { return TimeSpan(0, 2, 0, 0); });
        Clock::SetNowSource([this] { return now; });
        GameObject::Create("PlayerInfoManager")->AddComponent<PlayerInfoManager>();
        catalogueObject = GameObject::Create("Items");
        catalogueObject->AddComponent<ItemsManager>();
    }
    void TearDown() override {
        Clock::ResetNowSource();
        EngineTest::TearDown();
    }
    GameItem* Item(const char* name, int id, int price, bool gems = false) {
        auto* item = GameObject::Create(name, catalogueObject->transform())->AddComponent<GameItem>();
        item->ID = id;
        item->Type = ItemsTypes::Clothes;
        item->ShopVariables.Name = name;
        item->ShopVariables.price = price;
        item->ShopVariables.gemPrice = gems;
        return item;
    }
    // The shop's start-up: the catalogue, the bought items and today's sales.
    SalesManager* StartShop(int salesCount = 2) {
        GameObject* shop = GameObject::Create("Shop");
        shop->SetActive(false);
        // The sales first: the shop's start-up finds them on waking.
        auto* sales = shop->AddComponent<SalesManager>();
        sales->SalesCount = salesCount;
        shop->AddComponent<ShopManager>();
        shop->SetActive(true);
        return sales;
    }
    static int Money() { return PlayerInfoManager::Money(); }

    DateTime now{2027, 3, 14, 10, 30, 0};
    GameObject* catalogueObject = nullptr;
};

TEST_F(ShopBuying, TheSalePriceIsTruncatedAndIsWhatIsShownTestedAndCharged) {
    GameItem* item = Item("Jacket", 10, 0);
    struct Case {
        int price;
        int sale;
        int shown;
    };
    const std::vector<Case> cases = {{15, 10, 13}, {25, 10, 22}, {35, 10, 31}, {100, 30, 70},
                                     {999, 20, 799}, {999, 0, 999}, {INT_MAX, 10, 1932735232}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.price) + " at " + std::to_string(c.sale) + " %");
        item->ShopVariables.price = c.price;
        SalesManager::currentSales.clear();
        if (c.sale) SalesManager::currentSales[item->ID] = c.sale;
        EXPECT_EQ(ShopManager::ShownPrice(item), c.shown);
        PlayerInfoManager::set_Money(c.shown - 1);
        EXPECT_FALSE(ShopManager::EnoughMoneyToBuyItem(item));
        PlayerInfoManager::set_Money(c.shown);
        EXPECT_TRUE(ShopManager::EnoughMoneyToBuyItem(item));
    }
    // Bought at 15 less 10 %: the 13 shown is charged, not a rounded 14.
    item->ShopVariables.price = 15;
    SalesManager::currentSales = {{item->ID, 10}};
    PlayerInfoManager::set_Money(13);
    EXPECT_TRUE(ShopManager::Buy(item));
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(ShopManager::BoughtAlredy(item));
}

TEST_F(ShopBuying, APurchaseChargesItsCurrencyOnceAndGivesTheItem) {
    GameItem* vest = Item("Vest", 10, 1500);
    GameItem* helmet = Item("Helmet", 11, 40, true);
    GameItem* ammo = Item("Rounds", 12, 100);
    ammo->ShopVariables.MaxAmount = 0;
    ammo->ShopVariables.PerStackAmount = 36;
    StartShop();
    SalesManager::currentSales.clear();
    PlayerInfoManager::set_Money(2000);
    PlayerInfoManager::set_Gems(50);

    EXPECT_TRUE(ShopManager::Buy(vest));
    EXPECT_EQ(Money(), 500);
    EXPECT_EQ(ShopManager::GetBIValue(vest->ID, false), 1);
    // Twice in one frame: the second finds it owned and charges nothing.
    EXPECT_FALSE(ShopManager::Buy(vest));
    EXPECT_EQ(Money(), 500);
    EXPECT_TRUE(log.ContainsSubstring("Vest is owned already; nothing is charged"));

    EXPECT_TRUE(ShopManager::Buy(helmet));
    EXPECT_EQ(PlayerInfoManager::Gems(), 10);
    EXPECT_EQ(Money(), 500);
    EXPECT_EQ(ShopManager::GetBIValue(helmet->ID, true), 1);
    EXPECT_EQ(ShopManager::GetBIValue(helmet->ID, false), 0);

    // A stack bought again and again adds up.
    EXPECT_TRUE(ShopManager::Buy(ammo));
    EXPECT_TRUE(ShopManager::Buy(ammo));
    EXPECT_EQ(ShopManager::GetBIValue(ammo->ID, false), 72);
    EXPECT_EQ(Money(), 300);
    // The record is saved: read again, it holds all three.
    ShopManager::LoadBI();
    EXPECT_TRUE(ShopManager::BoughtAlredy(vest->ID));
    EXPECT_TRUE(ShopManager::BoughtAlredy(helmet->ID));
    EXPECT_EQ(ShopManager::GetBIValue(ammo->ID, false), 72);
}

TEST_F(ShopBuying, ARefusedPurchaseChargesNothingAndGivesNothing) {
    GameItem* dear = Item("Dear", 10, 5000);
    GameItem* endless = Item("Endless", 11, INT_MAX);
    GameItem* negative = Item("Negative", 12, -500);
    GameItem* tooHigh = Item("TooHigh", 13, 10);
    tooHigh->ShopVariables.playerLvl = 30;
    auto* vip = GameObject::Create("Vip", catalogueObject->transform())->AddComponent<GameItemBonus>();
    vip->ID = 14;
    vip->ShopVariables.Name = "Vip";
    vip->ShopVariables.price = 10;
    vip->BonusType = BonusTypes::VIP;
    vip->BonusValue = 1;
    StartShop();
    SalesManager::currentSales.clear();
    PlayerInfoManager::set_VipLevel(2);   // the bonus would give nothing: it cannot be bought

    struct Case {
        GameItem* item;
        int money;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {dear, 4999, "not enough money for Dear; nothing is charged"},
        {endless, 100, "not enough money for Endless; nothing is charged"},
        {negative, 1000, "Negative has the price -500; nothing is charged"},
        {tooHigh, 1000, "TooHigh cannot be bought now; nothing is charged"},
        {vip, 1000, "Vip cannot be bought now; nothing is charged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item->ShopVariables.Name);
        PlayerInfoManager::set_Money(c.money);
        EXPECT_FALSE(ShopManager::Buy(c.item));
        EXPECT_EQ(Money(), c.money);
        EXPECT_FALSE(ShopManager::BoughtAlredy(c.item));
        EXPECT_TRUE(log.ContainsSubstring(c.logged));
    }
    EXPECT_EQ(PlayerInfoManager::VipLevel(), 2);

    // A price at the top of the money's range, paid with all of it, leaves nothing, never less.
    endless->ShopVariables.price = PlayerInfoManager::MoneyMaxValue;
    PlayerInfoManager::set_Money(INT_MAX);
    ASSERT_EQ(Money(), PlayerInfoManager::MoneyMaxValue);
    EXPECT_TRUE(ShopManager::Buy(endless));
    EXPECT_EQ(Money(), PlayerInfoManager::MoneyMaxValue - ShopManager::ShownPrice(endless));
    EXPECT_GE(Money(), 0);
    EXPECT_TRUE(ShopManager::BoughtAlredy(endless));
}

TEST_F(ShopBuying, SalesAreDrawnOnceADayFromWhatCanBeSold) {
    Item("First", 1, 100);   // the catalogue's first entry is never drawn
    Item("Cheap", 2, 100);
    Item("Free", 3, 0);
    GameItem* owned = Item("Owned", 4, 100);
    Item("Division", 5, 100)->ShopVariables.isDivision = true;
    Item("Hidden", 6, 100)->ShopVariables.HideInShop = true;
    GameItem* coat = Item("Coat", 7, 300);
    ShopManager::Give(owned, false);

    // Only two can be on sale: a third is never found, and the draw gives up.
    SalesManager* sales = StartShop(3);
    EXPECT_EQ(SalesManager::currentSales.size(), 2u);
    EXPECT_GT(SalesManager::GetSale(2), 0.0f);
    EXPECT_GT(SalesManager::GetSale(coat->ID), 0.0f);
    for (int percent : {SalesManager::currentSales[2], SalesManager::currentSales[coat->ID]})
        EXPECT_TRUE(percent == 10 || percent == 20 || percent == 30) << percent;
    const int64_t today = Clock::ToFileTime(DateTime(2027, 3, 14));
    EXPECT_EQ(sales->lastSalesUpdateTime, today);
    EXPECT_EQ(BaseProfile::ResolveValue<int64_t>(SalesManager::lastSalesUpdateKey, 0), today);
    const std::map<int, int> drawn = SalesManager::currentSales;

    // The coat is bought at its sale price; later the same day the sales are read back as
    // they were, the coat's included.
    PlayerInfoManager::set_Money(1000);
    ASSERT_TRUE(ShopManager::Buy(coat));
    EXPECT_EQ(Money(), 1000 - ShopManager::ShownPrice(coat));
    EXPECT_LT(ShopManager::ShownPrice(coat), 300);
    now = DateTime(2027, 3, 14, 23, 59, 0);
    SalesManager::currentSales.clear();
    StartShop(3);
    EXPECT_EQ(SalesManager::currentSales, drawn);

    // A new day draws anew: the bought coat is no longer on sale.
    now = DateTime(2027, 3, 15, 0, 1, 0);
    SalesManager* nextDay = StartShop(3);
    EXPECT_EQ(SalesManager::currentSales.size(), 1u);
    EXPECT_GT(SalesManager::GetSale(2), 0.0f);
    EXPECT_EQ(SalesManager::GetSale(coat->ID), 0.0f);
    EXPECT_EQ(nextDay->lastSalesUpdateTime, Clock::ToFileTime(DateTime(2027, 3, 15)));
}

TEST_F(ShopBuying, ADamagedOrFutureSaleListGivesNoWrongPrice) {
    Item("First", 1, 100);
    GameItem* cheap = Item("Cheap", 2, 100);
    const int64_t today = Clock::ToFileTime(DateTime(2027, 3, 14));

    // Today's list of the wrong shape: no sales, one warning, the shop goes on.
    BaseProfile::StoreValue<int64_t>(today, SalesManager::lastSalesUpdateKey);
    BaseProfile::StoreValue<std::string>("not a list", SalesManager::currentSalesKey);
    StartShop();
    EXPECT_TRUE(SalesManager::currentSales.empty());
    EXPECT_TRUE(log.ContainsSubstring(SalesManager::currentSalesKey));
    EXPECT_EQ(ShopManager::ShownPrice(cheap), 100);

    // A percent no price can be lowered by is passed over; one of 15 still lowers it.
    BaseProfile::StoreValue(std::map<int, int>{{cheap->ID, 150}}, SalesManager::currentSalesKey);
    StartShop();
    EXPECT_EQ(ShopManager::ShownPrice(cheap), 100);
    EXPECT_TRUE(log.ContainsSubstring("the stored sale of item 2 is 150 %, no discount; passed over"));
    BaseProfile::StoreValue(std::map<int, int>{{cheap->ID, 15}}, SalesManager::currentSalesKey);
    StartShop();
    EXPECT_EQ(ShopManager::ShownPrice(cheap), 85);
    std::shared_ptr<Sprite> badge;
    EXPECT_EQ(SalesManager::GetSale(cheap->ID, badge), 15);

    // A list dated after today is drawn anew today.
    BaseProfile::StoreValue<int64_t>(Clock::ToFileTime(DateTime(2027, 4, 1)), SalesManager::lastSalesUpdateKey);
    BaseProfile::StoreValue(std::map<int, int>{{cheap->ID, 30}}, SalesManager::currentSalesKey);
    SalesManager* sales = StartShop(1);
    EXPECT_TRUE(log.ContainsSubstring("after today; drawn anew"));
    EXPECT_EQ(sales->lastSalesUpdateTime, today);
    EXPECT_EQ(SalesManager::currentSales.size(), 1u);
}

} // namespace
} // namespace game
