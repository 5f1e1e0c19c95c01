#pragma once
// Everything the player can own is a GameItem: a component on a child of the catalogue
// object (ItemsManager), authored with its ID, kind, shop data and preview data. Each kind is
// a subclass overriding a few virtual operations: whether it can be bought or equipped now,
// what it does when the catalogue is built, refreshed by the shop and bought, and what it
// switches on and off on the hero.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "progression/items/item_enums.h"
#include "progression/items/preview_variables.h"

namespace game {

class GameItem : public Behaviour {
    COMPONENT(GameItem)
public:
    // The shop's values of an item.
    struct ShopVariablesData {
        bool isDivision = false;
        bool HideInShop = false;
        int price = 0;
        bool gemPrice = false;      // the price is in gems
        bool InstantEquip = false;  // equipped right after it is bought or given
        std::string Name;
        std::shared_ptr<Sprite> ItemIcon;
        int MaxAmount = 1;          // 1: owned once; a second gift adds nothing; 0: no limit
        int PerStackAmount = 1;     // units given by one purchase (ammunition: rounds per stack)
        std::string Description;
        int playerLvl = 1;          // the player's level it needs
        int VipLvl = 0;             // the VIP level it needs
    };

    // editor values
    int ID = 0;   // unique in the catalogue
    ItemsTypes Type = ItemsTypes::None;
    ShopVariablesData ShopVariables;
    game::PreviewVariables PreviewVariables;

    // Whether it can be bought now (true here).
    virtual bool CanBeBought() const { return true; }
    // Whether it can be equipped now (true here).
    virtual bool CanBeEquiped() const { return true; }
    // Called once for each item when the catalogue is built.
    virtual void Init() {}
    // Called by the shop when it refreshes the item.
    virtual void UpdateItem() {}
    // Called by the shop after a purchase or gift.
    virtual void OnBuy() {}
    virtual void OnEquip() {}
    virtual void OnUnequip() {}
    // Whether the item matches a list of parameters (the shop finds the item of a kind that
    // matches, e.g. the VIP bonus of a level); false here. A parameter of the wrong kind is
    // no match.
    virtual bool SameParametrWithOther(const std::vector<std::any>& parametrs) const {
        (void)parametrs;
        return false;
    }

    // The kind's name for the log ("Weapon", "PowerUp").
    std::string TypeName() const { return game::ToString(Type); }
};

} // namespace game
