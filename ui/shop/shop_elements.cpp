/*
 * Passes button clicks and panel visibility on to the ShopManager, and fills in the buttons'
 * pictures. Without a ShopManager, clicks and panel changes do nothing.
 */
#include "ui/shop/shop_elements.h"

#include "progression/items/game_item.h"
#include "ui/shop/sales_manager.h"
#include "ui/shop/shop_manager.h"

namespace game {

METHODS(ShopCategory, {"OnClick", &ShopCategory::OnClick});
METHODS(ShopItem, {"OnClick", &ShopItem::OnClick});

void ShopElement::SetUP() {
    if (Icon && GameItem) Icon->sprite = GameItem->ShopVariables.ItemIcon;
}

void ShopCategory::OnClick() {
    if (ShopManager* shop = ShopManager::Instance()) shop->ChangeCategory(this);
}

void ShopCategory::SetUP() {
    ShopElement::SetUP();
    // Containers start hidden.
    if (Container) Container->SetActive(false);
}

void ShopItem::OnClick() {
    if (ShopManager* shop = ShopManager::Instance()) shop->SelectItem(this);
}

void ShopItem::CheckSale() {
    if (!SaleImage) return;
    std::shared_ptr<Sprite> badge;
    // This reads the sales known at this moment: an item checked before SalesManager has filled
    // them hides its badge until CheckSale runs again. A percent without a picture still shows the
    // image, with an empty sprite.
    const int percent = GameItem ? SalesManager::GetSale(GameItem->ID, badge) : 0;
    if (percent >= 1) {
        SaleImage->sprite = badge;
        SaleImage->gameObject()->SetActive(true);
    } else {
        SaleImage->gameObject()->SetActive(false);
    }
}

void ShopPanelHooks::OnEnable() {
    if (ShopManager* shop = ShopManager::Instance()) shop->Enable();
}

void ShopPanelHooks::OnDisable() {
    if (ShopManager* shop = ShopManager::Instance()) shop->Disable();
}

} // namespace game
