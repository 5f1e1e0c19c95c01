#pragma once
// An ability item: what the hero's ability slots hold. Subclasses switch their power on the
// hero in Enable and off in Disable (both empty here).
#include <vector>

#include "progression/items/game_item.h"
#include "progression/items/game_item_skin.h"

namespace game {

class GameItemAbility : public GameItem {
    COMPONENT(GameItemAbility)
public:
    std::vector<Ref<GameItemSkin>> RelatedSkins;   // clothes worn with the ability
    bool IsActive = false;                         // goes into an active slot rather than a passive one

    virtual void Enable() {}
    virtual void Disable() {}
};

} // namespace game
