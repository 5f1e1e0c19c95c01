#pragma once
// An accessory: a model placed on the placeholder of its main slot.
#include "progression/items/game_item_skin.h"

namespace game {

class GameItemAccessory : public GameItemSkin {
    COMPONENT(GameItemAccessory)
public:
    GameItemAccessory() { Type = ItemsTypes::Accessory; }

    Ref<GameObject> ModelPrefab;

    // parametrs[0] is the model template (a GameObject*).
    bool SameParametrWithOther(const std::vector<std::any>& parametrs) const override {
        if (parametrs.empty()) return false;
        const auto* prefab = std::any_cast<GameObject*>(&parametrs[0]);
        return prefab && *prefab && *prefab == ModelPrefab.get();
    }
};

} // namespace game
