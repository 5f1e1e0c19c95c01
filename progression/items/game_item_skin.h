#pragma once
// An item the hero wears: the skin slots it takes (the first is its main slot), the abilities
// that come off with it and the stat bonuses it gives while worn.
#include <vector>

#include "progression/items/game_item.h"
#include "progression/stats/stat_attribute.h"

namespace game {

class GameItemAbility;

class GameItemSkin : public GameItem {
    COMPONENT(GameItemSkin)
public:
    std::vector<SkinSlot> OccupiedSlots;
    std::vector<Ref<GameItemAbility>> RelatedAbilitys;
    std::vector<StatAttribute> StatAttributes;

    // The first occupied slot; none (false) without slots.
    bool MainSlot(SkinSlot& slot) const {
        if (OccupiedSlots.empty()) return false;
        slot = OccupiedSlots.front();
        return true;
    }
};

} // namespace game
