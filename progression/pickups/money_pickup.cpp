/*
 * Pays money in two ways: a drawn amount for the plain pick-up, and a fixed amount plus a drawn
 * one for the custom kind.
 */
#include "progression/pickups/money_pickup.h"

#include "progression/pickups/pick_up_manager.h"
#include "progression/player_info/player_info_manager.h"

namespace game {

namespace {

void AddMoney(int amount) {
    if (PlayerInfoManager* info = PlayerInfoManager::Instance()) {
        info->ChangeInfoValue(PlayerInfoType::Money, amount, true);
    } else {
        Debug::LogWarning("MoneyPickup: no PlayerInfoManager; the money is not added");
    }
}

} // namespace

void MoneyPickup::GiveDrawnMoney() {
    // The upper bound of an integer range is exclusive, so the added 1 lets 120 be drawn.
    const int amount = Random::Range(PickUpManager::MinMoney, PickUpManager::MaxMoney + 1);
    PostMessage(MessageType::Money, std::to_string(amount));
    AddMoney(amount);
}

void MoneyPickup::TakePickUp() {
    GiveDrawnMoney();
    PickUp::TakePickUp();
}

void CustomMoneyPickup::TakePickUp() {
    PostMessage(MessageType::Money, std::to_string(MoneyAmount));
    AddMoney(MoneyAmount);
    // Calls the money kind, not the root base, so the default 1000 is followed by a second message
    // and another 80 to 120 before any bonus.
    MoneyPickup::TakePickUp();
}

} // namespace game
