/*
 * Searches the shop's catalogue by item class; the template's body sits in a header because each
 * instantiation needs to see it.
 */
#pragma once
// ShopManager's lookups by item class.
#include "progression/items/game_item.h"
#include "ui/shop/shop_elements.h"

namespace game {

template <class T>
T* ShopManager::GetShopItemByType(ItemsTypes kind, const std::vector<std::any>& parametrs, ShopCategory*& category,
                                  ShopItem*& item) const {
    // Cleared first, so a failed search never leaves the caller an earlier result.
    category = nullptr;
    item = nullptr;
    const auto kindIt = ShopStuff.find(kind);
    if (kindIt == ShopStuff.end()) return nullptr;
    for (const auto& [shopCategory, list] : kindIt->second) {
        for (const Ref<ShopItem>& shopItem : list) {
            if (!shopItem) continue;
            // A null game item casts to null too, so it is skipped like one of another class.
            auto* found = dynamic_cast<T*>(shopItem->GameItem.get());
            if (!found || !found->SameParametrWithOther(parametrs)) continue;
            category = shopCategory.get();
            item = shopItem.get();
            return found;
        }
    }
    return nullptr;
}

} // namespace game
