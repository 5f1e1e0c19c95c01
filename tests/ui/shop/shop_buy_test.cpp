// Buying: the price is charged only when the player can pay it and the item would be given;
// an owned item that is had only once is never charged again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progression/items/game_item.h"
#include "progression/player_info/player_info_manager.h"
#include "tests/fixtures/engine_fixture.h"
#include "ui/shop/shop_manager.h"

namespace game {
namespace {

// Each test builds its items as components, sets the player's money and gems, calls
// ShopManager::Buy and reads back the balances and the record of bought items. That record and the
// balances are reached through static functions and last through a whole test, so cases in one
// test must not share an item id. SetUp opens the store first, then creates the player info, and
// reads the record last.
class ShopBuy : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::OpenInMemory();
        GameObject::Create("PlayerInfoManager")->AddComponent<PlayerInfoManager>();
        ShopManager::LoadBI();   // the shop's start-up reads the (empty) record
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The store closes last, so it is still open while the base class tears down.
        PlayerPrefs::Close();
    }
    // A maxAmount of 1 makes an item that is had only once, 0 one that can be bought again and
    // again; stack is how many one purchase gives.
    static GameItem* Item(int id, int price, bool inGems, int maxAmount, int stack = 1) {
        auto* item = GameObject::Create("Item" + std::to_string(id))->AddComponent<GameItem>();
        item->ID = id;
        item->ShopVariables.Name = "Item" + std::to_string(id);
        item->ShopVariables.price = price;
        item->ShopVariables.gemPrice = inGems;
        item->ShopVariables.MaxAmount = maxAmount;
        item->ShopVariables.PerStackAmount = stack;
        return item;
    }
};

TEST_F(ShopBuy, ChargesOnlyWhatItGivesAndWhatThePlayerCanPay) {
    struct Case {
        const char* what;
        int price;
        bool inGems;
        int maxAmount;
        bool ownedBefore;
        int money, gems;
        bool bought;
        int moneyAfter, gemsAfter, countAfter, spentAfter;
    };
    // Money spent counts only money: 300 of 500 leaves 200 and adds 300, while 4 of 10 gems leaves
    // 6 and adds 0. The stackable item ends at 2, one given and one bought.
    const std::vector<Case> cases = {
        {"affordable, money", 300, false, 1, false, 500, 0, true, 200, 0, 1, 300},
        {"exactly affordable", 500, false, 1, false, 500, 0, true, 0, 0, 1, 500},
        {"affordable, gems", 4, true, 1, false, 0, 10, true, 0, 6, 1, 0},
        {"owned once-only item", 300, false, 1, true, 500, 0, false, 500, 0, 1, 0},
        {"owned once-only item, gems", 4, true, 1, true, 0, 10, false, 0, 10, 1, 0},
        {"too dear: money not clamped to 0", 800, false, 1, false, 500, 0, false, 500, 0, 0, 0},
        {"too dear in gems", 12, true, 1, false, 0, 10, false, 0, 10, 0, 0},
        {"owned stackable item", 100, false, 0, true, 500, 0, true, 400, 0, 2, 100},
    };
    int id = 7100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh id for each case, from 7101 on, keeps an earlier purchase from making this item
        // look owned.
        GameItem* item = Item(++id, c.price, c.inGems, c.maxAmount);
        // Given before the balances are set, so each case starts from exactly the amounts in its
        // row.
        if (c.ownedBefore) ShopManager::Give(item, false);
        PlayerInfoManager::set_Money(c.money);
        PlayerInfoManager::set_Gems(c.gems);
        // The total runs on from case to case, so only the difference is compared.
        const int spentBefore = PlayerInfoManager::TotalSpentMoney();
        EXPECT_EQ(ShopManager::Buy(item), c.bought);
        EXPECT_EQ(PlayerInfoManager::Money(), c.moneyAfter);
        EXPECT_EQ(PlayerInfoManager::Gems(), c.gemsAfter);
        EXPECT_EQ(ShopManager::GetBIValue(item->ID, c.inGems), c.countAfter);
        EXPECT_EQ(PlayerInfoManager::TotalSpentMoney() - spentBefore, c.spentAfter);
    }
}

TEST_F(ShopBuy, AffordabilityIsTestedWithThePriceShown) {
    GameItem* item = Item(7201, 250, false, 1);
    EXPECT_EQ(ShopManager::ShownPrice(item), 250);
    // One below the price and then the price itself: 249 is refused and 250 is enough, so the
    // limit is inclusive.
    PlayerInfoManager::set_Money(249);
    EXPECT_FALSE(ShopManager::EnoughMoneyToBuyItem(item));
    PlayerInfoManager::set_Money(250);
    EXPECT_TRUE(ShopManager::EnoughMoneyToBuyItem(item));
    EXPECT_TRUE(ShopManager::GiveAccepts(item));
    ASSERT_TRUE(ShopManager::Buy(item));
    // The one purchase used up the item's maximum of 1, so it can no longer be given.
    EXPECT_FALSE(ShopManager::GiveAccepts(item));
    EXPECT_FALSE(ShopManager::Buy(nullptr));
}

} // namespace
} // namespace game
