// The demo city's collection items and daily bonuses as a new player finds them: the game
// scene greets him with the first day's bonus and waits, paused, until he takes it; the six
// collection items lie at the city's collection places, counted by kind.
#include <gtest/gtest.h>

#include "content/city/city_places.h"
#include "content/layers.h"
#include "content/scenes.h"
#include "progression/bonuses/daily_bonuses_manager.h"
#include "progression/collections/collection_pick_ups_manager.h"
#include "progression/items/game_item.h"
#include "progression/player_info/player_info_manager.h"
#include "progression/respawners/object_respawner.h"
#include "tests/fixtures/engine_fixture.h"

using namespace game;

namespace {

class DemoCityCollections : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterLayersAndTags();
        content::RegisterScenes();
        SceneManager::LoadScene("Game");   // on a first run's empty store
        Frames(2);
    }
};

TEST_F(DemoCityCollections, AFirstRunIsGreetedByTheFirstBonusAndTheCollectionItemsLieAtTheirPlaces) {
    DailyBonusesManager* bonuses = DailyBonusesManager::Instance();
    ASSERT_NE(bonuses, nullptr);
    ASSERT_TRUE(bonuses->PanelShown());
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(bonuses->Bonuses.size(), 7u);
    for (const DailyBonus& bonus : bonuses->Bonuses) EXPECT_TRUE(bonus.Money > 0 || bonus.Gems > 0 || bonus.Item);
    const int money = PlayerInfoManager::Money();
    ASSERT_TRUE(UITesting::Click("UI/Canvas/DailyBonus/Panel/GetBonusButton"));
    Frames(2);
    EXPECT_FALSE(bonuses->PanelShown());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(PlayerInfoManager::Gems(), 5);
    EXPECT_EQ(PlayerInfoManager::Money(), money) << "the first day leaves the money alone";

    CollectionPickUpsManager* collections = CollectionPickUpsManager::Instance();
    ASSERT_NE(collections, nullptr);
    ASSERT_TRUE(collections->initialized());
    EXPECT_EQ(collections->Total(CollectionTypes::Pictures), 3);
    EXPECT_EQ(collections->Total(CollectionTypes::Mask), 2);
    EXPECT_EQ(collections->Total(CollectionTypes::Balloon), 1);
    ASSERT_EQ(collections->Elements().size(), static_cast<std::size_t>(content::city::CollectionItemCount));
    for (int k = 0; k < content::city::CollectionItemCount; ++k) {
        const ObjectRespawner* respawner = collections->Elements()[static_cast<std::size_t>(k)].get();
        ASSERT_NE(respawner, nullptr);
        EXPECT_LT((respawner->transform()->position() - content::city::CollectionItems[k]).magnitude(), 1e-3f) << k;
    }
}

} // namespace
