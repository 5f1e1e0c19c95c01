// The development tools beside the catalogue: listing and emptying it, and restarting the
// current level from a button.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "tests/fixtures/engine_fixture.h"

#if CITY_DEV_BUILD
#include "progression/items/debug/level_reset.h"
#include "progression/items/debug/test_item_system.h"
#include "progression/items/game_item.h"
#include "progression/items/items_manager.h"

namespace game {
namespace {

class ItemDebugTools : public fixtures::EngineTest {};

// The tool logs the number of items and then a line for each. Emptying clears the catalogue's
// table but leaves the item objects under the root, so AssembleGameitems() can find them again.
TEST_F(ItemDebugTools, TheCatalogueIsListedThenEmptiedUntilItIsBuiltAgain) {
    GameObject* root = GameObject::Create("Items");
    auto* items = root->AddComponent<ItemsManager>();
    for (int id : {11, 12}) {
        auto* item = GameObject::Create("Item" + std::to_string(id), root->transform())->AddComponent<GameItem>();
        item->ID = id;
    }
    items->Init();
    auto* tool = GameObject::Create("TestItemSystem")->AddComponent<TestItemSystem>();
    tool->ShowAllItems();
    EXPECT_TRUE(log.Contains("2"));
    EXPECT_TRUE(log.Contains("name Item11 ID 11"));
    EXPECT_TRUE(log.Contains("name Item12 ID 12"));

    // Cleared so that the "0" looked for below comes from the emptying and not from the earlier
    // listing.
    log.Clear();
    tool->ClearAllItems();
    EXPECT_TRUE(log.Contains("0"));
    EXPECT_EQ(items->GetItem(11), nullptr);
    items->AssembleGameitems();
    EXPECT_NE(items->GetItem(11), nullptr);
}

TEST_F(ItemDebugTools, APressReloadsTheActiveScene) {
    int builds = 0;
    // The builder runs on each load of the scene, so its counter tells a real reload (2) from a
    // scene that merely stayed active (1).
    SceneManager::RegisterScene("Level", 0, [&](Scene&) {
        ++builds;
        GameObject::Create("Reset")->AddComponent<LevelReset>();
    });
    SceneManager::LoadScene("Level");
    Frame();
    ASSERT_EQ(builds, 1);
    GameObject* button = GameObject::Find("Reset");
    ASSERT_NE(button, nullptr);
    // The method is called by its name, so renaming ResetLevel breaks this at run time and not
    // when compiling.
    button->SendMessage("ResetLevel");
    Frames(5);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
}

} // namespace
} // namespace game
#endif
