#pragma once
// The shop's buttons: a category (its item kind is its own item's Type; its container is the
// scroll view of its items) and an item (with its sale badge).
#include "core/game.h"

namespace game {

class GameItem;

class ShopElement : public Behaviour {
    COMPONENT(ShopElement)
public:
    // editor values
    Ref<game::GameItem> GameItem;
    Ref<Image> Back;
    Ref<Image> Icon;

    virtual void OnClick() {}
    // The icon shows the item's shop icon.
    virtual void SetUP();
};

class ShopCategory : public ShopElement {
    COMPONENT(ShopCategory)
public:
    // editor value: the scroll view holding this category's items (Viewport/Content/items)
    Ref<GameObject> Container;

    // The shop shows this category.
    void OnClick() override;
    void SetUP() override;
};

class ShopItem : public ShopElement {
    COMPONENT(ShopItem)
public:
    // editor value: the sale badge
    Ref<Image> SaleImage;

    void Awake() override { CheckSale(); }
    // The shop selects this item.
    void OnClick() override;
    // The badge shows the item's discount of today, hidden when it has none.
    void CheckSale();
};

// On the shop's panel: showing it opens the shop, hiding it closes the shop.
class ShopPanelHooks : public Behaviour {
    COMPONENT(ShopPanelHooks)
public:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
