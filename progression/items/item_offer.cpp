/*
 * Runs a purchase offer in two stages: Offer looks the item up and opens the dialog, and
 * BuyAndEquip runs later from the dialog's yes callback. Nothing is bought or put on before that
 * answer.
 */
#include "progression/items/item_offer.h"

#include <string>

#include "progression/items/game_item.h"
#include "progression/items/items_manager.h"
#include "progression/items/stuff_manager.h"
#include "ui/menus/universal_yes_no_panel.h"
#include "ui/shop/shop_manager.h"

namespace game {

METHODS(ItemOffer, {"Offer", &ItemOffer::Offer});

void ItemOffer::Offer() {
    ItemsManager* items = ItemsManager::Instance();
    GameItem* item = items ? items->GetItem(ItemID) : nullptr;
    if (!item) {
        Debug::LogWarning("ItemOffer: no item " + std::to_string(ItemID) + " in the catalogue");
        return;
    }
    UniversalYesNoPanel* dialog = UniversalYesNoPanel::Instance();
    if (!dialog) {
        Debug::LogWarning("ItemOffer: no yes/no dialog; " + item->ShopVariables.Name + " is not offered");
        return;
    }
    const GameItem::ShopVariablesData& shop = item->ShopVariables;
    // Yes is disabled as soon as one check fails: availability, then money, then the item's own
    // CanBeBought.
    const bool disableYes = !ShopManager::ItemAvailableForBuy(item) || !ShopManager::EnoughMoneyToBuyItem(item) ||
                            !item->CanBeBought();
    const std::string message = "Buy " + shop.Name + " for " + std::to_string(ShopManager::ShownPrice(item)) +
                                (shop.gemPrice ? " gems?" : " coins?");
    // The callback keeps a Ref instead of the raw pointer and tests it again, because the item may
    // be gone by the time the player answers.
    Ref<GameItem> offered = item;
    dialog->DisplayOffer(shop.Name, message, [offered] { if (offered) BuyAndEquip(offered.get()); }, nullptr, disableYes, true);
}

void ItemOffer::BuyAndEquip(GameItem* item) {
    // A refused purchase ends here, so an unpaid item is not put on.
    if (!ShopManager::Buy(item)) return;
    if (StuffManager::AlredyEquiped(item)) return;
    if (!item->CanBeEquiped()) {
        Debug::LogWarning("ItemOffer: " + item->ShopVariables.Name + " cannot be put on now");
        return;
    }
    ShopManager::Equip(item, true);
}

} // namespace game
