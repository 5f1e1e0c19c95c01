#pragma once
// The shop: a component beside the shop's canvas that shows the catalogue as categories and
// items, selects an item (the preview room shows it), buys it with money or gems at today's
// sale price, equips it, exchanges gems for the money that is missing, opens the slot dialogs,
// and keeps the record of bought items (item ID -> count, one map per currency), which also
// holds the hero's ammunition reserves. Its Give is the one way the rest of the game hands an
// item to the player (pick-ups, rewards, packs). It loads the preview room "ShopRoom" on top of
// the scene when it starts, and raises an event when the shop opens and when it closes.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "progression/items/item_enums.h"

namespace game {

class GameItem;
class GameItemBonus;
class ShopCategory;
class ShopDialogPanel;
class ShopInfoPanelManager;
class ShopItem;

// The scene parts of the shop's canvas.
struct ShopLinks {
    Ref<GameObject> Categories;   // the category buttons
    Ref<GameObject> Elements;     // the categories' item containers
    Ref<ShopInfoPanelManager> InfoPanelManager;
    Ref<Image> PriceIcon;
    Ref<Text> Price;
    Ref<GameObject> BuyPanel, ExchangePanel, EquipButton, BuyButton, OpenExchangePanelButton;
    Ref<Transform> DialogPanelPlaceholder;
    std::vector<Ref<ShopDialogPanel>> DialogPanelPrefabs;
    Ref<Image> Background;
};

struct ShopIcons {
    std::shared_ptr<Sprite> Money, Gems, Equip, Unequip, LockedSlotSprite, ShopButtonOff, ShopCategoryOn,
        ShopCategoryOff, ShopItemOn;
    Color AvailablePriceColor = Color::white;
    Color NotAvailablePriceColor = Color::red;
};

class ShopManager : public Behaviour {
    COMPONENT(ShopManager)
public:
    // Item kind -> its categories in canvas order, each with its items in canvas order.
    using CategoryItems = std::pair<Ref<ShopCategory>, std::vector<Ref<ShopItem>>>;
    using ShopTable = std::map<ItemsTypes, std::vector<CategoryItems>>;

    // editor values
    bool ShowDebug = false;
    game::ShopLinks Links;
    game::ShopIcons ShopIcons;
    Ref<GameObject> BuyGemsPanel;        // the gem dialog (a ShopDialogPanel)
    Ref<GameItemBonus> ExchangeItem;     // what the exchange sells: money for gems
    Ref<Text> NeedMoneyText, MoneyText, GemText;

    // run-time state
    Ref<ShopCategory> activeCategory;
    Ref<ShopItem> currentItem;
    bool inited = false;
    bool selected = false;
    Ref<ShopDialogPanel> currDialogPanel;
    ShopTable ShopStuff;
    int PriceInGems = 0;
    int money = 0;
    // the video-weapon button
    Ref<ShopItem> ggitem;
    bool ggbool = false;
    std::string timeStr;
    float times = 0.0f;
    bool ggRequestPending = false;   // a video for ggitem was asked for and not answered yet
    Ref<Text> ggLabel;               // the label of the video-weapon button while it shows

    // Raised when the shop opens and closes (the preview room and the power-ups listen).
    static inline Event<> ShopOpeningEvent;
    static inline Event<> ShopCloseningEvent;

    static constexpr const char* BIKeysArrayName = "BoughtItemsKeys";
    static constexpr const char* BIValuesArrayName = "BoughtItemsValues";
    static constexpr const char* GemsPrefix = "Gems";
    static constexpr const char* PreviewRoomScene = "ShopRoom";
    static constexpr const char* NotEnoughToast = "金钱或钻石不足！";
    // One gem buys this much money in the exchange.
    static constexpr int MoneyPerGem = 100;

    // The stored instance, else the first ShopManager found in the scene; none without one.
    static ShopManager* Instance();

    // lifecycle
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The shop's start-up, once: reads the bought items, loads the preview room, builds the
    // catalogue, dresses the hero from the saved loadout, starts the info panels, the sales and
    // the daily bonuses, then reads the categories and items of the canvas.
    void Init();

    // Whether the shop's categories are on screen.
    static bool IsOpen();
    // The shop panel's open and close hooks: opening raises ShopOpeningEvent and shows the
    // first category; closing raises ShopCloseningEvent and restores the time scale found at
    // opening.
    void Enable();
    void Disable();

    // view navigation
    void ChangeCategory(ShopCategory* category);
    void SelectItem(ShopItem* item);
    // Refreshes the buy panel, the equip button and the info panel for the current item.
    void UpdateInfo();

    // ---- buying and giving (no shop view needed) ----
    // Charges the item's sale price (gems or money) and gives it. Nothing is charged, and false
    // is returned, when the item cannot be bought now, the gift would not add it, the player
    // cannot pay the price, or the price is damaged.
    static bool Buy(GameItem* item);
    // The buy button: the current item.
    void Buy();
    // Adds the item to the bought items (one stack; an owned item of MaxAmount 1 changes
    // nothing more), tells the item it was bought (OnBuy), equips it when it equips at once,
    // saves the record and refreshes the shop.
    static void Give(GameItem* item, bool onBuy);
    // Equips the item through StuffManager (equipOnly: never takes it off).
    static void Equip(GameItem* item, bool equipOnly);
    // The equip button: the current item, as a toggle.
    void Equip();

    // The price the shop shows, tests affordability with and charges: the list price less
    // today's discount, truncated; 0 for a price that is negative or not a number.
    static int ShownPrice(const GameItem* item);
    // Whether a gift of the item would add it: an owned item of MaxAmount 1 is not added again.
    static bool GiveAccepts(const GameItem* item);
    // Whether the item may be bought now: the level and VIP level it needs, and for an owned one
    // whether its MaxAmount leaves room (0: unlimited, 1: never again).
    static bool ItemAvailableForBuy(const GameItem* item);
    // The player has the item's price in its currency.
    static bool EnoughMoneyToBuyItem(const GameItem* item);
    // Bought, not equipped at once, and the item can be equipped (a vehicle only once).
    static bool ItemAvailableForEquip(const GameItem* item);

    // ---- the bought-items record ----
    static bool BoughtAlredy(const GameItem* item);
    static bool BoughtAlredy(int id);
    // The stored count of an item, 0 when absent; the record is read first when not yet read.
    static int GetBIValue(int id, bool inGems);
    // Sets the count in the money map (added when absent) and saves the record.
    static void SetBIValue(int id, int value);
    static void DeleteFromBI(int id, bool fromGems);
    static void LoadBI();
    static void SaveBI();
    static void SavePlayerInfo();
    // Clears the saved array of item IDs bought with money and, unless coinsOnly, the one of
    // items bought with gems, and the maps in memory with them.
    static void ClearBI(bool coinsOnly);

    // ---- the gems-for-money exchange ----
    // The money the current item lacks, in gems (one gem buys 100 money); too few gems open
    // the gem dialog instead.
    void OpenExchangePanel();
    void CloseExchangePanel();
    // Charges the gems, credits their money and buys the current item; nothing is charged when
    // the item could not be bought afterwards.
    void Exchange();

    // ---- dialogs ----
    void OpenGemsPanel();
    void CloseGemsPanel();
    // The slot dialog for a weapon or an ability; nothing without one for the item's kind.
    static void OpenDialogPanel(GameItem* item);
    void UpdateDialogPanel(GameItem* item);
    void UpdateDialogPanel() { UpdateDialogPanel(nullptr); }
    void CloseDialogPanel();

    // ---- lookups ----
    bool GetShopItem(int id, ShopItem*& item, ShopCategory*& category) const;
    std::vector<ShopCategory*> GetShopCategores() const;
    // The first item of the kind whose game item is a T and matches the parameters.
    template <class T>
    T* GetShopItemByType(ItemsTypes kind, const std::vector<std::any>& parametrs, ShopCategory*& category,
                         ShopItem*& item) const;
    template <class T>
    T* GetShopItemByType(ItemsTypes kind, const std::vector<std::any>& parametrs) const {
        ShopCategory* category = nullptr;
        ShopItem* item = nullptr;
        return GetShopItemByType<T>(kind, parametrs, category, item);
    }
    // Selects the money bonus item.
    void JumpToMoneyCategory();
    // Stretches a rect over its parent.
    static void FixPanelRect(Transform* t);

    // ---- the video-weapon button ----
    void getWeapenOfgg();
    // The host's answer to the video asked for by getWeapenOfgg: gives the item once.
    void weapenOfGGHandler();
    void RemoveGGButton();

private:
    GameItem* FindCatalogueItem(ShopItem* item) const;
    void ManageBuyPanel(bool itemIsAvailableForBuy, bool enoughtMoney);
    void ManageEquipButton(bool interactable, bool alreadyEquiped);
    void CheckVideoWeapon();
    void FillShopStuff();
    Routine LoadPreviewRoom();
    static GameItem* ShopGameItem(const ShopItem* item);
    static std::vector<ShopItem*> ItemsOf(ShopCategory* category);

    float timeScaleAtOpening_ = 1.0f;
    bool open_ = false;

    static inline Ref<ShopManager> instance_;
    static inline std::map<int, int> boughtItems_;
    static inline std::map<int, int> gemsBoughtItems_;
    static inline bool loaded_ = false;
};

} // namespace game

#include "ui/shop/shop_manager_inl.h"
