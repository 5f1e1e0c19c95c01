#pragma once
// An item the hero wears. Here: its identity, which the ability slots compare.
#include "progression/items/game_item.h"

namespace game {

class GameItemSkin : public GameItem {
    COMPONENT(GameItemSkin)
};

} // namespace game
