#pragma once
// The shop. Here: the record of bought items (item ID -> count, one map per currency), which also
// holds the hero's ammunition reserves, its reset, and giving and equipping an item outside the
// shop's own panels (pick-ups, rewards).
#include <map>

#include "core/game.h"

namespace game {

class GameItem;

class ShopManager : public Behaviour {
    COMPONENT(ShopManager)
public:
    bool inited = false;

    // The stored instance, else the first ShopManager found in the scene; none without one.
    static ShopManager* Instance();

    // lifecycle
    void Awake() override;
    void OnDestroy() override;

    // The shop's start-up, once: reads the bought items, then the catalogue, then dresses the
    // hero from the saved loadout (StuffManager), then refreshes every item (UpdateItem).
    void Init();

    // Raised when the shop opens and closes: the power-ups stop running down in between.
    static inline Event<> ShopOpeningEvent;
    static inline Event<> ShopCloseningEvent;

    // Whether the shop's panels are open (they are not built yet: never).
    static bool IsOpen() { return false; }
    // The slot dialog for a weapon or an ability; without the shop's panels it logs that the
    // item waits for them.
    static void OpenDialogPanel(GameItem* item);

    static constexpr const char* BIKeysArrayName = "BoughtItemsKeys";
    static constexpr const char* BIValuesArrayName = "BoughtItemsValues";
    static constexpr const char* GemsPrefix = "Gems";

    // Whether the item's ID is in a bought-items map.
    static bool BoughtAlredy(const GameItem* item);
    static bool BoughtAlredy(int id);
    // The stored count of an item, 0 when absent; the record is read first when not yet read.
    static int GetBIValue(int id, bool inGems);
    // Sets the count in the money map (added when absent) and saves the record.
    static void SetBIValue(int id, int value);
    static void LoadBI();
    // Adds the item to the bought items (one stack; an owned item of MaxAmount 1 changes
    // nothing more), tells the item it was bought (OnBuy), equips it when it equips at once,
    // and saves the record.
    static void Give(GameItem* item, bool onBuy);
    // Equips the item through StuffManager (equipOnly: never takes it off).
    static void Equip(GameItem* item, bool equipOnly);
    // Charges the item's price (gems or money) and gives it. Nothing is charged, and false is
    // returned, for an owned item that is had only once or when the player cannot pay the
    // price shown.
    static bool Buy(GameItem* item);
    // The price the shop shows, tests affordability with and charges.
    static int ShownPrice(const GameItem* item);
    // Whether a gift of the item would add it: an owned item of MaxAmount 1 is not added again.
    static bool GiveAccepts(const GameItem* item);
    // Whether the item may be bought now: the level and VIP level it needs, and for an owned one
    // whether its MaxAmount leaves room (0: unlimited, 1: never again).
    static bool ItemAvailableForBuy(const GameItem* item);
    // The player has the item's price in its currency.
    static bool EnoughMoneyToBuyItem(const GameItem* item);
    static void SaveBI();

    // Clears the saved array of item IDs bought with money and, unless coinsOnly, the one of
    // items bought with gems, and the maps in memory with them.
    static void ClearBI(bool coinsOnly);

private:
    static inline Ref<ShopManager> instance_;
    static inline std::map<int, int> boughtItems_;
    static inline std::map<int, int> gemsBoughtItems_;
    static inline bool loaded_ = false;
};

} // namespace game
