#pragma once
// A pack: several items given together.
#include <memory>
#include <vector>

#include "progression/items/game_item.h"

namespace game {

class GameItemPack : public GameItem {
    COMPONENT(GameItemPack)
public:
    GameItemPack() { Type = ItemsTypes::Pack; }

    using ItemList = std::vector<Ref<GameItem>>;
    // Shared so that a match test can ask for the very list.
    std::shared_ptr<ItemList> PackedItems = std::make_shared<ItemList>();

    // parametrs[0] is the very list of packed items (a std::shared_ptr<ItemList>).
    bool SameParametrWithOther(const std::vector<std::any>& parametrs) const override {
        if (parametrs.empty()) return false;
        const auto* list = std::any_cast<std::shared_ptr<ItemList>>(&parametrs[0]);
        return list && *list && *list == PackedItems;
    }
};

} // namespace game
