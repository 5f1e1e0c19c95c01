/*
 * Both operations fetch the item catalogue afresh, work directly on its live item map and report
 * through the log. Without a catalogue they log a warning and change nothing.
 */
#include "progression/items/debug/test_item_system.h"

#if CITY_DEV_BUILD
#include <string>

#include "progression/items/game_item.h"
#include "progression/items/items_manager.h"

namespace game {

METHODS(TestItemSystem, {"ShowAllItems", &TestItemSystem::ShowAllItems}, {"ClearAllItems", &TestItemSystem::ClearAllItems});

void TestItemSystem::ShowAllItems() {
    ItemsManager* items = ItemsManager::Instance();
    if (!items) {
        Debug::LogWarning("TestItemSystem: no item catalogue in the scene");
        return;
    }
    Debug::Log(std::to_string(items->Items.size()));
    for (const auto& [id, item] : items->Items) {
        // A null entry gets no line but is in the count above: three entries, one of them null,
        // log 3 and two lines.
        if (!item) continue;
        Debug::Log("name " + item->gameObject()->name + " ID " + std::to_string(item->ID));
    }
}

void TestItemSystem::ClearAllItems() {
    ItemsManager* items = ItemsManager::Instance();
    if (!items) {
        Debug::LogWarning("TestItemSystem: no item catalogue in the scene");
        return;
    }
    items->Items.clear();
    Debug::Log(std::to_string(items->Items.size()));
}

} // namespace game
#endif
