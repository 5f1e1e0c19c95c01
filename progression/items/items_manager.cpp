/*
 * Builds the item catalogue and answers lookups by ID. Init runs AssembleGameitems once, which
 * files each child item through AddItem and then starts it; GetItem triggers that build itself
 * when it is asked first. The inited flag and the Items map are the state these steps share.
 */
#include "progression/items/items_manager.h"

#include <string>

#include "progression/items/game_item.h"

namespace game {

ItemsManager* ItemsManager::Instance() {
    if (!instance_) instance_ = FindObjectOfType<ItemsManager>();
    return instance_.get();
}

void ItemsManager::Awake() { instance_ = this; }

void ItemsManager::OnDestroy() {
    // The pointer is cleared only by the object it names, so destroying a spare copy leaves the
    // current one in place.
    if (instance_.get() == this) instance_ = nullptr;
}

void ItemsManager::Init() {
    if (inited) return;
    // Set before the build, so a GetItem call made from an item's Init during assembly does not
    // start a second build.
    inited = true;
    instance_ = this;
    Items = AssembleGameitems();
}

GameItem* ItemsManager::GetItem(int id) {
    if (!inited) Init();
    const auto it = Items.find(id);
    if (ShowDebug) {
        for (const auto& [key, item] : Items)
            Debug::Log(std::to_string(key) + " " + (item ? item->ShopVariables.Name : std::string()) + " " +
                       (item ? "False" : "True"));
    }
    return it != Items.end() ? it->second.get() : nullptr;
}

std::map<int, Ref<GameItem>> ItemsManager::AssembleGameitems() {
    Items.clear();
    for (GameItem* item : GetComponentsInChildren<GameItem>()) {
        AddItem(item);
        item->Init();
    }
    return Items;
}

bool ItemsManager::AddItem(GameItem* item) {
    if (!item) return false;
    if (Items.count(item->ID)) {
        // Kept for the message below, because GenerateID overwrites the item's ID.
        const int taken = item->ID;
        if (ShowDebug)
            Debug::LogWarning(item->ShopVariables.Name + " - предмет с таким ID уже сеществует. Пытаюсь переполучить ID.");
        GenerateID(item);
        // What is saved under a run's ID is not found again on the next run: worth a line always.
        if (!ShowDebug)
            Debug::LogWarning("ItemsManager: the ID " + std::to_string(taken) + " of '" + item->gameObject()->name +
                              "' is taken; it is filed under " + std::to_string(item->ID) + " for this run only");
    }
    // Checked again because the generated ID may be taken as well; the item is then left out and
    // the earlier entry stays.
    if (!Items.count(item->ID)) {
        Items[item->ID] = item;
        if (ShowDebug) Debug::Log(std::to_string(item->ID) + " Added item name : " + item->gameObject()->name);
        return true;
    }
    if (ShowDebug) Debug::LogError(item->ShopVariables.Name + " не добавлен. Предмет с таким ID уже сеществует.");
    return false;
}

int ItemsManager::GenerateID(GameItem* item) {
    if (!item) return 0;
    item->ID = item->gameObject()->GetInstanceID();
    return item->ID;
}

void ItemsManager::FixLinks() {
    for (const Ref<GameItem>& item : items) {
        if (!item) continue;
        for (const std::shared_ptr<Sprite>& sprite : ssss) {
            if (!sprite) continue;
            std::string name = sprite->name;
            // Ten is the length of "PreviewImg". The search restarts after each removal until none
            // is left: "PreviewImgHat" becomes "Hat". When several sprites match one item, the
            // last one stays.
            for (size_t at = name.find("PreviewImg"); at != std::string::npos; at = name.find("PreviewImg"))
                name.erase(at, 10);
            if (name == item->ShopVariables.Name) item->ShopVariables.ItemIcon = sprite;
        }
    }
}

} // namespace game
