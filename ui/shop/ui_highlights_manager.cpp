/*
 * Guides the player to one shop item. SetTargetItem stores the target with its shop entry and
 * category and narrows the visible categories; Update then compares that target with the shop's
 * current category and item every frame and moves or hides the highlights to match. No step is
 * remembered, so a player who wanders off is simply pointed back.
 */
#include "ui/shop/ui_highlights_manager.h"

#include "progression/items/game_item.h"
#include "ui/shop/shop_elements.h"
#include "ui/shop/shop_manager.h"

namespace game {

namespace {

void Show(const Ref<GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}

} // namespace

void UIHighlightsManager::SetTargetItem(GameItem* item) {
    ShopManager* shop = ShopManager::Instance();
    // Without a shop the targets are dropped even when an item was given, as there is no entry to
    // point at.
    if (!item || !shop) {
        if (shop)
            for (ShopCategory* category : shop->GetShopCategores()) category->gameObject()->SetActive(true);
        targetItem = nullptr;
        targetCategory = nullptr;
        targetShopItem = nullptr;
        return;
    }
    targetItem = item;
    ShopItem* shopItem = nullptr;
    ShopCategory* category = nullptr;
    shop->GetShopItem(item->ID, shopItem, category);
    targetShopItem = shopItem;
    targetCategory = category;
    for (ShopCategory* c : shop->GetShopCategores()) {
        // A category with no game item counts as None, so it stays visible only if it holds the
        // target.
        const ItemsTypes kind = c->GameItem ? c->GameItem->Type : ItemsTypes::None;
        const bool keep = c == category || kind == ItemsTypes::Money || kind == ItemsTypes::Bonus;
        c->gameObject()->SetActive(keep);
        // A category kept stays shut until the player opens it; the others go with theirs.
        Show(c->Container, false);
    }
}

void UIHighlightsManager::Update() {
    ShopManager* shop = ShopManager::Instance();
    const bool shown = shop && shop->Links.Categories && shop->Links.Categories->activeInHierarchy();
    if (!targetItem || !shop || !shop->currentItem || !shown) {
        ActivateDinamicHighLight(false);
        ActivateBuyShopButtonsHighlights(false);
        return;
    }
    // Compared by ID, not by pointer, so another object for the same item also counts as reached.
    if (shop->currentItem->GameItem && shop->currentItem->GameItem->ID == targetItem->ID) {
        ActivateDinamicHighLight(false);
        ActivateBuyShopButtonsHighlights(true);
        return;
    }
    // The category comes first; once it is the active one, or the target has none, the highlight
    // goes to the item itself.
    if (shop->activeCategory.get() != targetCategory.get() && targetCategory) {
        ActivateDinamicHighLight(true);
        // The position is copied again every frame, so the highlight follows a button that moves.
        SetPositionDinamicHighLight(targetCategory->transform()->position());
    } else if (targetShopItem) {
        ActivateDinamicHighLight(true);
        SetPositionDinamicHighLight(targetShopItem->transform()->position());
    }
    ActivateBuyShopButtonsHighlights(false);
}

void UIHighlightsManager::ActivateShopButtonsHighlights(bool value) {
    for (const Ref<GameObject>& button : m_ShopButtons) Show(button, value);
}
void UIHighlightsManager::ActivateExitShopButtonsHighlights(bool value) { Show(m_ExitShopButton, value); }
void UIHighlightsManager::ActivateBuyShopButtonsHighlights(bool value) { Show(m_BuyShopButton, value); }
void UIHighlightsManager::ActivateDinamicHighLight(bool value) { Show(m_DinamicHighLights, value); }
void UIHighlightsManager::SetPositionDinamicHighLight(const Vector3& position) {
    if (m_DinamicHighLights) m_DinamicHighLights->transform()->set_position(position);
}

} // namespace game
