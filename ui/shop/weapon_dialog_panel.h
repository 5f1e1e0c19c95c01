#pragma once
// The shop's dialog of weapon slots. Here: the offer to buy a locked weapon slot's unlocking
// item for gems, which the HUD's weapon-choice buttons share.
#include <functional>

#include "core/game.h"

namespace game {

class GameItem;

class WeaponDialogPanel : public Behaviour {
    COMPONENT(WeaponDialogPanel)
public:
    // Asks in the yes/no dialog (pausing) whether to buy `item`; the yes button is disabled when
    // it cannot be bought or afforded. On yes the item is bought, then additionalAction runs.
    static void BuyWeaponSlot(GameItem* item, std::function<void()> additionalAction);
};

} // namespace game
