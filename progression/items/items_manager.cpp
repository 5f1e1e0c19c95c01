#include "progression/items/items_manager.h"

#include "progression/items/game_item.h"

namespace game {

ItemsManager* ItemsManager::Instance() {
    if (!instance_) instance_ = FindObjectOfType<ItemsManager>();
    return instance_.get();
}

void ItemsManager::Awake() { instance_ = this; }

void ItemsManager::Init() {
    if (inited) return;
    inited = true;
    instance_ = this;
    for (GameItem* item : GetComponentsInChildren<GameItem>()) {
        if (Items.count(item->ID)) {
            Debug::LogWarning("ItemsManager: the item ID " + std::to_string(item->ID) + " is taken; '" + item->gameObject()->name +
                              "' is left out");
            continue;
        }
        Items[item->ID] = item;
    }
}

GameItem* ItemsManager::GetItem(int id) {
    if (!inited) Init();
    auto it = Items.find(id);
    return it != Items.end() ? it->second.get() : nullptr;
}

} // namespace game
