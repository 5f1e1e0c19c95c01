#pragma once
// Clothes: drawn by the skinned renderer of their main slot, hiding the renderers of their
// other slots; the accessories that go on and off with them.
#include <memory>
#include <vector>

#include "progression/items/game_item_skin.h"

namespace game {

class GameItemAccessory;

class GameItemClothes : public GameItemSkin {
    COMPONENT(GameItemClothes)
public:
    GameItemClothes() { Type = ItemsTypes::Clothes; }

    std::vector<std::shared_ptr<Material>> SkinMaterials;
    std::shared_ptr<Mesh> SkinMesh;
    std::vector<Ref<GameItemAccessory>> RelatedAccesories;
    bool HideByDefault = false;   // as default clothes: the slot is hidden instead of drawn
};

} // namespace game
