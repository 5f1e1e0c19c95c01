#include "ui/shop/weapon_dialog_panel.h"

#include <string>

#include "progression/items/game_item.h"
#include "ui/menus/universal_yes_no_panel.h"
#include "ui/shop/shop_manager.h"

namespace game {

void WeaponDialogPanel::BuyWeaponSlot(GameItem* item, std::function<void()> additionalAction) {
    if (!item) return;
    UniversalYesNoPanel* dialog = UniversalYesNoPanel::Instance();
    if (!dialog) {
        Debug::LogWarning("WeaponDialogPanel: no yes/no dialog; the offer to buy " + item->ShopVariables.Name +
                          " is not shown");
        return;
    }
    const bool disableYes = !ShopManager::ItemAvailableForBuy(item) || !ShopManager::EnoughMoneyToBuyItem(item);
    const std::string message = "你确定购买 " + item->ShopVariables.Name + " 花费 " +
                                std::to_string(item->ShopVariables.price) + " 宝石?";
    Ref<GameItem> bought = item;
    dialog->DisplayOffer(
        "购买槽?", message,
        [bought, additionalAction] {
            if (!bought) return;   // the catalogue went away while the dialog was shown
            ShopManager::Buy(bought.get());
            if (additionalAction) additionalAction();
        },
        nullptr, disableYes, true);
}

} // namespace game
