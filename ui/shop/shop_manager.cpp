/*
 * Runs the shop's buying, giving and equipping and keeps the saved record of what the player owns.
 * Selecting an item sets currentItem, on which the info panel, buy and equip buttons, exchange and
 * dialogs then work. A purchase goes through the tests, the charge and then Give, which records
 * the item, may equip it, saves and refreshes the view. Ownership lives in two maps from item id
 * to amount, one for money and one for gem prices, loaded before use and written back as paired
 * arrays. Many of these functions also work without a shop object and refresh the view just when
 * one is registered in instance_.
 */
#include "ui/shop/shop_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "ads_bridge/host/ad_manager.h"
#include "ads_bridge/rewards/free_money_manager.h"
#include "character/abilities/player_ability_manager.h"
#include "core/saved_data/base_profile.h"
#include "platform/frame/reset_hooks.h"
#include "progression/events/game_event_manager.h"
#include "progression/items/game_item.h"
#include "progression/items/game_item_bonus.h"
#include "progression/items/game_item_skin.h"
#include "progression/items/items_manager.h"
#include "progression/items/stuff_manager.h"
#include "progression/player_info/player_info_manager.h"
#include "ui/shop/sales_manager.h"
#include "ui/shop/shop_elements.h"
#include "ui/shop/shop_info_panels.h"
#include "ui/shop/weapon_dialog_panel.h"
#include "ui/shop_room/preview_manager.h"

namespace game {

// Buy and Equip are overloaded, so the casts pick the forms without arguments, which work on the
// selected item. A bare member pointer would be ambiguous here.
METHODS(ShopManager, {"Buy", static_cast<void (ShopManager::*)()>(&ShopManager::Buy)},
        {"Equip", static_cast<void (ShopManager::*)()>(&ShopManager::Equip)},
        {"OpenExchangePanel", &ShopManager::OpenExchangePanel}, {"CloseExchangePanel", &ShopManager::CloseExchangePanel},
        {"Exchange", &ShopManager::Exchange}, {"OpenGemsPanel", &ShopManager::OpenGemsPanel},
        {"CloseGemsPanel", &ShopManager::CloseGemsPanel}, {"CloseDialogPanel", &ShopManager::CloseDialogPanel},
        {"JumpToMoneyCategory", &ShopManager::JumpToMoneyCategory}, {"getWeapenOfgg", &ShopManager::getWeapenOfgg},
        {"weapenOfGGHandler", &ShopManager::weapenOfGGHandler});

namespace {

// Joins two parallel arrays, where index i of one belongs to index i of the other. If either is
// absent the map is empty. Keys {3, 7} with values {1, 40, 9} give 3→1 and 7→40; of a repeated key
// the last value stays.
std::map<int, int> ReadMap(const std::string& keysName, const std::string& valuesName) {
    std::map<int, int> map;
    const auto keys = BaseProfile::ResolveArray<std::int32_t>(keysName);
    const auto values = BaseProfile::ResolveArray<std::int32_t>(valuesName);
    if (!keys || !values) return map;
    // A record whose arrays differ in length keeps the pairs both hold.
    const size_t count = std::min(keys->size(), values->size());
    for (size_t i = 0; i < count; ++i) map[(*keys)[i]] = (*values)[i];
    return map;
}

// One loop fills both arrays, so their indices match as ReadMap needs. An empty map stores two
// empty arrays, which replaces an earlier record.
void WriteMap(const std::map<int, int>& map, const std::string& keysName, const std::string& valuesName) {
    std::vector<std::int32_t> keys, values;
    for (const auto& [key, value] : map) {
        keys.push_back(key);
        values.push_back(value);
    }
    BaseProfile::StoreArray(keys, keysName);
    BaseProfile::StoreArray(values, valuesName);
}

// Callers do their sums in 64 bits and narrow them here, so a large balance stops at the limit
// instead of wrapping: 2,147,483,600 + 100 becomes 2,147,483,647.
int ClampToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// Links may be left unset in the editor; such an object is passed over.
void SetActive(const Ref<GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}

// Compared exactly, case included, with an item's ShopVariables.Name in CheckVideoWeapon. An item
// renamed in the data loses its video button unless the entry here is renamed too.
const char* const kVideoWeapons[] = {"Crowbar", "Axe", "Bat", "Baton", "Golfclub", "Hatchet", "SmallKnife"};

} // namespace

// Searches the scene when no shop is registered. Code that must not trigger a search reads
// instance_ directly and accepts null.
ShopManager* ShopManager::Instance() {
    if (!instance_) instance_ = FindObjectOfType<ShopManager>();
    return instance_.get();
}

void ShopManager::Awake() { Init(); }

void ShopManager::OnDestroy() {
    // Clears the slot just when it holds this shop, so one that registered later stays reachable.
    if (instance_.get() == this) instance_ = nullptr;
}

// Runs once for the object. The order matters: ownership is loaded before the catalogue and
// equipment, and inited is set near the end, after the managers are ready.
void ShopManager::Init() {
    if (inited) return;
    instance_ = this;
    // The bought items first: the catalogue and the equipment read them.
    LoadBI();
    // Started as a coroutine, so the steps below do not wait for the preview scene to finish
    // loading.
    StartCoroutine(LoadPreviewRoom());
    if (ItemsManager* items = ItemsManager::Instance()) items->Init();
    else Debug::LogWarning("ShopManager: no item catalogue in the scene");
    if (StuffManager* stuff = StuffManager::Instance()) stuff->Init();
    else Debug::LogWarning("ShopManager: no StuffManager; the saved loadout is not equipped");
    PlayerAbilityManager::LoadAbilities();
    PlayerAbilityManager::EnableEbilities();
    // The items read what was saved of them (a power-up its time and cool-down).
    if (ItemsManager* items = ItemsManager::Instance()) {
        // A copy is walked, so an UpdateItem that changes the catalogue cannot invalidate the
        // iteration.
        const auto catalogue = items->Items;
        for (const auto& [id, item] : catalogue)
            if (item) item->UpdateItem();
    }
    if (Links.InfoPanelManager) Links.InfoPanelManager->Init();
    if (SalesManager* sales = SalesManager::Instance()) sales->Init();
    inited = true;
    FillShopStuff();
}

Routine ShopManager::LoadPreviewRoom() {
    if (!SceneManager::HasScene(PreviewRoomScene)) {
        Debug::LogWarning(std::string("ShopManager: there is no scene \"") + PreviewRoomScene +
                          "\"; the shop shows no preview");
        co_return;
    }
    if (SceneManager::GetSceneByName(PreviewRoomScene)) co_return;   // loaded by an earlier shop
    // Additive loading puts the preview room beside the scenes already open; a single load would
    // replace the shop's own scene.
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(PreviewRoomScene, LoadSceneMode::Additive);
    if (!load) co_return;
    // The frame's `load` keeps the operation alive; the predicate holds a plain pointer, as
    // the compiler may destroy a temporary awaited on twice, and a second release of a
    // captured shared pointer would free the operation the engine still holds.
    const AsyncOperation* op = load.get();
    co_await WaitUntil([op] { return op->isDone; });
}

// Rebuilds the index that GetShopItem and GetShopCategores search. Categories are grouped by the
// kind of their own GameItem, and one without a GameItem is left out, so its items cannot be found
// by id. Shop entries added to the scene later need another call.
void ShopManager::FillShopStuff() {
    ShopStuff.clear();
    if (!Links.Categories) return;
    Transform* categories = Links.Categories->transform();
    for (int i = 0; i < categories->childCount(); ++i) {
        auto* category = categories->GetChild(i)->GetComponent<ShopCategory>();
        if (!category || !category->GameItem) continue;
        auto& list = ShopStuff[category->GameItem->Type];
        auto it = std::find_if(list.begin(), list.end(), [&](const CategoryItems& e) { return e.first.get() == category; });
        if (it == list.end()) {
            list.emplace_back(category, std::vector<Ref<ShopItem>>{});
            it = std::prev(list.end());
        }
        for (ShopItem* item : ItemsOf(category)) it->second.emplace_back(item);
    }
}

// Relies on a fixed layout: the entries are the children of the container's first grandchild,
// Container → child 0 → child 0. A container without these levels yields an empty list, and
// children without a ShopItem are skipped.
std::vector<ShopItem*> ShopManager::ItemsOf(ShopCategory* category) {
    std::vector<ShopItem*> items;
    if (!category || !category->Container) return items;
    Transform* container = category->Container->transform();
    if (container->childCount() == 0 || container->GetChild(0)->childCount() == 0) return items;
    Transform* content = container->GetChild(0)->GetChild(0);
    for (int i = 0; i < content->childCount(); ++i)
        if (auto* item = content->GetChild(i)->GetComponent<ShopItem>()) items.push_back(item);
    return items;
}

GameItem* ShopManager::ShopGameItem(const ShopItem* item) { return item ? item->GameItem.get() : nullptr; }

// ---- opening and closing ----

bool ShopManager::IsOpen() {
    // Asks the scene, not open_, so a shop hidden through a parent object counts as closed.
    ShopManager* shop = instance_.get();
    return shop && shop->Links.Categories && shop->Links.Categories->activeInHierarchy();
}

void ShopManager::Enable() {
    // A second call while open must do nothing: it would store the time scale as it is by then,
    // possibly 0, and closing would leave the game stopped.
    if (open_) return;
    open_ = true;
    // The time scale to give back on closing (the preview room stops time while it shows).
    timeScaleAtOpening_ = Time::timeScale;
    Debug::Log("ShopManager: the shop opens; money " + std::to_string(PlayerInfoManager::Money()) + ", gems " +
               std::to_string(PlayerInfoManager::Gems()));
    if (!ShopOpeningEvent.Empty()) ShopOpeningEvent.Invoke();
    ShopCategory* first = nullptr;
    if (Links.Categories)
        for (int i = 0; i < Links.Categories->transform()->childCount() && !first; ++i)
            first = Links.Categories->transform()->GetChild(i)->GetComponent<ShopCategory>();
    // Does nothing if this category is still active from the last opening, so the earlier
    // selection then remains. Otherwise its first item gets selected.
    if (first) ChangeCategory(first);
}

void ShopManager::Disable() {
    if (!open_) return;
    open_ = false;
    if (!ShopCloseningEvent.Empty()) ShopCloseningEvent.Invoke();
    RemoveGGButton();
    // Restored after the closing event, so a time scale changed by its listeners is overridden.
    Time::timeScale = timeScaleAtOpening_;
    Debug::Log("ShopManager: the shop closes; money " + std::to_string(PlayerInfoManager::Money()) + ", gems " +
               std::to_string(PlayerInfoManager::Gems()));
}

void ShopManager::ChangeCategory(ShopCategory* category) {
    // Choosing the active category again keeps the selected item instead of jumping back to the
    // first.
    if (!category || category == activeCategory.get()) return;
    if (activeCategory) {
        SetActive(activeCategory->Container, false);
        if (activeCategory->Back) activeCategory->Back->sprite = ShopIcons.ShopCategoryOff;
    }
    SetActive(category->Container, true);
    activeCategory = category;
    if (category->Back) category->Back->sprite = ShopIcons.ShopCategoryOn;
    const std::vector<ShopItem*> items = ItemsOf(category);
    // This is a full selection with its effects: a first item with the price 0 that can be bought
    // is given at once.
    if (!items.empty()) SelectItem(items.front());
}

// Makes the item current and brings preview, panels and buttons in line with it. An entry without
// a GameItem is refused before anything changes, so the previous selection stays intact.
void ShopManager::SelectItem(ShopItem* item) {
    if (!item) return;
    GameItem* gameItem = ShopGameItem(item);
    if (!gameItem) {
        Debug::LogWarning("ShopManager: the shop item " + item->gameObject()->name + " holds no item; not selected");
        return;
    }
    // Must be read before currentItem is overwritten below, or every tap would look like a
    // repeated one.
    const bool same = item == currentItem.get();
    if (currentItem && currentItem->Back) currentItem->Back->sprite = ShopIcons.ShopButtonOff;
    currentItem = item;
    if (item->Back) item->Back->sprite = ShopIcons.ShopItemOn;
    gameItem->UpdateItem();
    // Tapping a worn thing twice shows the player's own outfit, a third time the item again.
    const bool showOrigin = selected && same && dynamic_cast<GameItemSkin*>(gameItem);
    // For a skin, repeated taps go selected true, false, true, with the outfit shown on the
    // second. For other items showOrigin is false, so selected stays true.
    selected = !showOrigin;
    if (PreviewManager* preview = PreviewManager::Instance()) preview->ShowItem(gameItem, showOrigin);
    if (ShowDebug) Debug::Log("item selected " + gameItem->ShopVariables.Name);
    Debug::Log("ShopManager: " + gameItem->ShopVariables.Name + " selected" + (BoughtAlredy(gameItem) ? " (owned)" : "") +
               ", " + std::to_string(ShownPrice(gameItem)) + (gameItem->ShopVariables.gemPrice ? " gems" : " money"));
    // Tests the list price, not the discounted one: an item on a 100% sale shows 0 but still needs
    // the buy button. An item with MaxAmount 1 is given just once, as ItemAvailableForBuy refuses
    // it when owned. Give refreshes the view itself, hence the early return.
    if (gameItem->ShopVariables.price == 0 && ItemAvailableForBuy(gameItem)) {
        Give(gameItem, false);
        return;
    }
    UpdateInfo();
    if (FreeMoneyManager::OffersShown()) CheckVideoWeapon();
}

// Recomputes the whole view from the current item, the balances and the ownership record. Call it
// after any change to these; without a selected item it leaves the view as it is.
void ShopManager::UpdateInfo() {
    GameItem* item = ShopGameItem(currentItem.get());
    if (!item) return;
    const bool avail = ItemAvailableForBuy(item);
    const bool equipped = StuffManager::AlredyEquiped(item);
    const bool enough = EnoughMoneyToBuyItem(item);
    ManageBuyPanel(avail, enough);
    // Buying takes precedence: an owned item of which more can be bought shows the buy panel, and
    // the equip button appears when no further purchase is possible.
    ManageEquipButton(ItemAvailableForEquip(item) && !avail, equipped);
    if (Links.InfoPanelManager) Links.InfoPanelManager->ShowItemInfo(item, BoughtAlredy(item));
}

void ShopManager::ManageBuyPanel(bool itemIsAvailableForBuy, bool enoughtMoney) {
    GameItem* item = ShopGameItem(currentItem.get());
    SetActive(Links.BuyPanel, itemIsAvailableForBuy);
    // The buy button and the exchange button exclude each other, so a player short of funds gets
    // the way to the exchange in place of a purchase.
    SetActive(Links.BuyButton, enoughtMoney);
    SetActive(Links.OpenExchangePanelButton, !enoughtMoney);
    if (Links.Price) {
        Links.Price->color = enoughtMoney ? ShopIcons.AvailablePriceColor : ShopIcons.NotAvailablePriceColor;
        // Shows the same ShownPrice that Buy charges, so label and charge agree.
        Links.Price->text = std::to_string(ShownPrice(item));
    }
    if (Links.PriceIcon) Links.PriceIcon->sprite = item && item->ShopVariables.gemPrice ? ShopIcons.Gems : ShopIcons.Money;
}

void ShopManager::ManageEquipButton(bool interactable, bool alreadyEquiped) {
    if (!Links.EquipButton) return;
    if (auto* image = Links.EquipButton->GetComponent<Image>())
        image->sprite = alreadyEquiped ? ShopIcons.Unequip : ShopIcons.Equip;
    // The argument true includes inactive children, so the label is found even while the button is
    // hidden; it becomes visible in the last step, with its text already right.
    if (auto* label = Links.EquipButton->GetComponentInChildren<Text>(true))
        label->text = alreadyEquiped ? "UNEQUIP" : "EQUIP";
    Links.EquipButton->SetActive(interactable);
}

// ---- prices and tests ----

int ShopManager::ShownPrice(const GameItem* item) {
    // Gives the price after the sale as a whole number from 0 up to the list price. Both the label
    // and the charge use it, so any change to the rounding belongs here.
    if (!item) return 0;
    const int listPrice = item->ShopVariables.price;
    if (listPrice < 0) {
        Debug::LogWarning("ShopManager: " + item->ShopVariables.Name + " has the price " + std::to_string(listPrice) +
                          "; taken as 0");
        return 0;
    }
    // In single precision, as the shop always priced: the discounted price truncated.
    const float price = static_cast<float>(listPrice);
    const float sale = SalesManager::GetSale(item->ID);
    // The sale is a percentage: 999 with a sale of 15 gives 999 - 149.85 = 849.15, shown as 849.
    const float shown = std::trunc(price - price * sale / 100.0f);
    // Catches a sale of 100 or more as well as a result that is not a number, which must not reach
    // the integer cast.
    if (!std::isfinite(shown) || shown <= 0.0f) return 0;
    // A large price rounds up in single precision (2,147,000,000 becomes 2,147,000,064): a
    // discount never asks more than the list price.
    if (static_cast<double>(shown) >= static_cast<double>(listPrice)) return listPrice;
    // Here the value lies above 0 and below the list price, so the cast fits an int.
    return static_cast<int>(shown);
}

bool ShopManager::GiveAccepts(const GameItem* item) {
    // Mirrors the early return in Give for a single-piece item already owned. Buy and Exchange ask
    // it before charging; if the rule in Give changes, change it here too.
    return item && !(item->ShopVariables.MaxAmount == 1 && BoughtAlredy(item));
}

// Decides by rules alone, not by the balance. Level and VIP requirements count for the first
// purchase; more of an owned item may be bought without them.
bool ShopManager::ItemAvailableForBuy(const GameItem* item) {
    if (!item) return false;
    const GameItem::ShopVariablesData& shop = item->ShopVariables;
    if (!BoughtAlredy(item)) {
        if (shop.playerLvl > PlayerInfoManager::Level() || shop.VipLvl > PlayerInfoManager::VipLevel()) return false;
        return item->CanBeBought();
    }
    // MaxAmount 0 means no limit, 1 a single piece, and a larger number caps the stock.
    if (shop.MaxAmount == 0) return item->CanBeBought();
    if (shop.MaxAmount == 1) return false;
    const int64_t after = static_cast<int64_t>(GetBIValue(item->ID, shop.gemPrice)) + shop.PerStackAmount;
    // The stock must stay below the maximum. With MaxAmount 100 and 30 per stack, 40 held gives 70
    // and is allowed; 70 held gives 100 and is refused.
    return after < shop.MaxAmount && item->CanBeBought();
}

bool ShopManager::EnoughMoneyToBuyItem(const GameItem* item) {
    if (!item) return false;
    const int balance = item->ShopVariables.gemPrice ? PlayerInfoManager::Gems() : PlayerInfoManager::Money();
    // An exact match of balance and price is enough.
    return static_cast<int64_t>(balance) >= ShownPrice(item);
}

bool ShopManager::ItemAvailableForEquip(const GameItem* item) {
    if (!item) return false;
    // A vehicle already equipped gets no button, so it cannot be taken off here; it is replaced by
    // equipping something else.
    if (item->Type == ItemsTypes::Vehicle && StuffManager::AlredyEquiped(item)) return false;
    // InstantEquip items are put on by Give, so they need no button.
    return BoughtAlredy(item) && !item->ShopVariables.InstantEquip && item->CanBeEquiped();
}

// ---- buying, giving, equipping ----

bool ShopManager::Buy(GameItem* item) {
    // Every refusal comes before the charge, and the charge before Give. Keep this order: a test
    // placed after the charge could take the price without giving the item.
    if (!item) {
        Debug::LogWarning("ShopManager: nothing to buy");
        return false;
    }
    const GameItem::ShopVariablesData& shop = item->ShopVariables;
    Debug::Log("ShopManager: buy " + shop.Name);
    if (ShopManager* self = instance_.get(); self && self->ShowDebug) Debug::Log("try buy item " + shop.Name);
    // Nothing is charged for what would not be given, nor beyond what the player has.
    if (!GiveAccepts(item)) {
        Debug::LogWarning("ShopManager: " + shop.Name + " is owned already; nothing is charged");
        return false;
    }
    if (!ItemAvailableForBuy(item)) {
        Debug::LogWarning("ShopManager: " + shop.Name + " cannot be bought now; nothing is charged");
        return false;
    }
    // Needed although ShownPrice turns a negative price into 0: without this test the item would
    // pass as affordable and be given for nothing.
    if (shop.price < 0) {
        Debug::LogWarning("ShopManager: " + shop.Name + " has the price " + std::to_string(shop.price) +
                          "; nothing is charged and it is not given");
        return false;
    }
    if (!EnoughMoneyToBuyItem(item)) {
        Debug::LogWarning("ShopManager: not enough " + std::string(shop.gemPrice ? "gems" : "money") + " for " + shop.Name +
                          "; nothing is charged");
        return false;
    }
    // Read once and used for the charge, the spending total and the log, so they agree even if the
    // sale changes meanwhile.
    const int price = ShownPrice(item);
    if (shop.gemPrice) {
        PlayerInfoManager::set_Gems(ClampToInt(static_cast<int64_t>(PlayerInfoManager::Gems()) - price));
    } else {
        PlayerInfoManager::set_Money(ClampToInt(static_cast<int64_t>(PlayerInfoManager::Money()) - price));
        // Just money counts towards the spending total; gem purchases do not.
        if (PlayerInfoManager* info = PlayerInfoManager::Instance()) info->AddSpendMoney(price);
    }
    Debug::Log("ShopManager: " + shop.Name + " bought for " + std::to_string(price) + (shop.gemPrice ? " gems" : " money") +
               "; money " + std::to_string(PlayerInfoManager::Money()) + ", gems " +
               std::to_string(PlayerInfoManager::Gems()));
    if (GameEventManager* events = GameEventManager::TryInstance(); events && events->Event) events->Event->GetShopEvent();
    Give(item, true);
    return true;
}

void ShopManager::Buy() {
    GameItem* item = ShopGameItem(currentItem.get());
    if (!item) {
        Debug::LogWarning("ShopManager: no item selected to buy");
        return;
    }
    Buy(item);
    // A successful purchase already refreshes through Give, but a refused one returns earlier, so
    // the view is brought up to date here for both.
    UpdateInfo();
}

// Hands over the item without charging and without testing requirements or the stock limit;
// callers such as Buy do that first. With 30 per stack, a first call records 30 and the second 60.
void ShopManager::Give(GameItem* item, bool onBuy) {
    if (!item) {
        Debug::LogWarning("ShopManager: nothing to give");
        return;
    }
    if (!loaded_) LoadBI();
    // The currency of the price picks the record. GetBIValue must be asked with the same currency,
    // or it reads the other map.
    std::map<int, int>& map = item->ShopVariables.gemPrice ? gemsBoughtItems_ : boughtItems_;
    const auto it = map.find(item->ID);
    if (it == map.end()) {
        map[item->ID] = item->ShopVariables.PerStackAmount;
    } else {
        // An owned single-piece item ends here: no OnBuy, no equipping and no save.
        if (item->ShopVariables.MaxAmount == 1) return;
        it->second = ClampToInt(static_cast<int64_t>(it->second) + item->ShopVariables.PerStackAmount);
    }
    // Called after the entry is in the map, so an item that asks for its ownership or amount here
    // sees the new state.
    item->OnBuy();
    if (item->ShopVariables.InstantEquip || StuffManager::CanEquipInstantly(item, onBuy)) Equip(item, true);
    // The change is just in memory until this call, which comes after equipping.
    SavePlayerInfo();
    if (ShopManager* shop = instance_.get()) shop->UpdateInfo();
}

void ShopManager::Equip(GameItem* item, bool equipOnly) {
    if (!item) {
        Debug::LogWarning("ShopManager: no item to equip");
        return;
    }
    Debug::Log("ShopManager: equip " + item->ShopVariables.Name);
    // Give passes equipOnly as true and the equip button passes false; the button uses the same
    // call when its label reads UNEQUIP.
    if (StuffManager* stuff = StuffManager::Instance()) stuff->EquipItem(item, equipOnly);
    else Debug::LogWarning("ShopManager: no StuffManager; " + item->ShopVariables.Name + " is not equipped");
    if (ShopManager* shop = instance_.get()) shop->UpdateInfo();
}

void ShopManager::Equip() {
    GameItem* item = ShopGameItem(currentItem.get());
    if (!item) return;
    Equip(item, false);
}

// ---- the bought-items record ----

void ShopManager::LoadBI() {
    // The maps mirror the open store: a reset engine reads them again.
    static const ResetHook forgetMaps([] {
        boughtItems_.clear();
        gemsBoughtItems_.clear();
        loaded_ = false;
    });
    // Replaces both maps whole, dropping changes not yet saved. Apart from Init, callers therefore
    // load just while loaded_ is false.
    boughtItems_ = ReadMap(BIKeysArrayName, BIValuesArrayName);
    gemsBoughtItems_ = ReadMap(std::string(GemsPrefix) + BIKeysArrayName, std::string(GemsPrefix) + BIValuesArrayName);
    loaded_ = true;
}

// Writes whatever the maps hold, so they must be loaded first; saving unloaded, empty maps would
// overwrite the stored record.
void ShopManager::SaveBI() {
    WriteMap(boughtItems_, BIKeysArrayName, BIValuesArrayName);
    WriteMap(gemsBoughtItems_, std::string(GemsPrefix) + BIKeysArrayName, std::string(GemsPrefix) + BIValuesArrayName);
}

void ShopManager::SavePlayerInfo() {
    if (ShopManager* shop = instance_.get(); shop && shop->ShowDebug) Debug::Log("Saving player info");
    SaveBI();
}

// Ownership means an entry in either map, whatever its amount. An item used up to 0 still counts
// as owned until DeleteFromBI removes the entry.
bool ShopManager::BoughtAlredy(int id) {
    if (!loaded_) LoadBI();
    return boughtItems_.count(id) > 0 || gemsBoughtItems_.count(id) > 0;
}

bool ShopManager::BoughtAlredy(const GameItem* item) { return item && BoughtAlredy(item->ID); }

int ShopManager::GetBIValue(int id, bool inGems) {
    if (!loaded_) LoadBI();
    const std::map<int, int>& map = inGems ? gemsBoughtItems_ : boughtItems_;
    const auto it = map.find(id);
    // 0 stands both for an unknown id and for a used-up stock; BoughtAlredy tells them apart.
    return it == map.end() ? 0 : it->second;
}

// Writes to the money record and saves at once. An id not yet there gets an entry and so counts as
// owned, even with the value 0.
void ShopManager::SetBIValue(int id, int value) {
    if (!loaded_) LoadBI();
    boughtItems_[id] = value;
    SaveBI();
}

// Removes the id from one record; if the other holds it too, the item stays owned.
void ShopManager::DeleteFromBI(int id, bool fromGems) {
    if (!loaded_) LoadBI();
    (fromGems ? gemsBoughtItems_ : boughtItems_).erase(id);
    SaveBI();
}

void ShopManager::ClearBI(bool coinsOnly) {
    // Clearing the keys is enough to empty a record: ReadMap pairs keys with values, so values
    // left without keys are ignored.
    BaseProfile::ClearArray<std::int32_t>(BIKeysArrayName);
    boughtItems_.clear();
    if (!coinsOnly) {
        BaseProfile::ClearArray<std::int32_t>(std::string(GemsPrefix) + BIKeysArrayName);
        gemsBoughtItems_.clear();
    }
}

// ---- the exchange ----

void ShopManager::OpenExchangePanel() {
    GameItem* item = ShopGameItem(currentItem.get());
    if (!item) return;
    // An exchange yields money, which does not help with a gem price, so the player goes to the
    // gems panel.
    if (item->ShopVariables.gemPrice) {
        OpenGemsPanel();
    } else {
        const int64_t missing = std::max<int64_t>(0, static_cast<int64_t>(ShownPrice(item)) - PlayerInfoManager::Money());
        // Rounds up to whole gems. If MoneyPerGem were 100, a lack of 250 would give (250 + 99) /
        // 100 = 3 gems, bringing 300 money.
        PriceInGems = ClampToInt((missing + MoneyPerGem - 1) / MoneyPerGem);
        money = ClampToInt(static_cast<int64_t>(PriceInGems) * MoneyPerGem);
        if (PlayerInfoManager::Gems() < PriceInGems) {
            OpenGemsPanel();
        } else {
            // Names the exact amount lacking, while MoneyText shows the larger sum the whole gems
            // bring.
            if (NeedMoneyText) NeedMoneyText->text = "买这个产品需要 " + std::to_string(missing) + " 金钱";
            if (MoneyText) MoneyText->text = std::to_string(money);
            if (GemText) GemText->text = std::to_string(PriceInGems);
            SetActive(Links.ExchangePanel, true);
            Debug::Log("ShopManager: the exchange offers " + std::to_string(money) + " money for " +
                       std::to_string(PriceInGems) + " gems");
        }
    }
    // The exchange panel's own texts in Chinese.
    Transform* root = transform();
    while (root->parent()) root = root->parent();
    // Searches from the topmost parent and includes inactive objects, so hidden texts are covered
    // too. Texts already replaced no longer match, so repeated openings do no harm.
    for (Text* text : root->gameObject()->GetComponentsInChildren<Text>(true)) {
        if (text->text == "Show all") text->text = "全部显示";
        else if (text->text == "CANCEL") text->text = "取消";
        else if (text->text == "EXCHANGE") text->text = "交换";
        else if (text->text == "You can convert gems into the required amount of money") text->text = "你可以把宝石转换成所需的钱";
    }
    RemoveGGButton();
}

void ShopManager::CloseExchangePanel() { SetActive(Links.ExchangePanel, false); }

void ShopManager::Exchange() {
    GameItem* item = ShopGameItem(currentItem.get());
    // Tested again because the gem balance may have changed since the offer was made. PriceInGems
    // and money come from OpenExchangePanel, which must run first.
    if (PlayerInfoManager::Gems() < PriceInGems) {
        OpenGemsPanel();
    } else if (!item || !GiveAccepts(item) || !ItemAvailableForBuy(item) || item->ShopVariables.gemPrice ||
               static_cast<int64_t>(PlayerInfoManager::Money()) + money < ShownPrice(item)) {
        // The gems would buy money for nothing: the item could not be bought with it.
        Debug::LogWarning("ShopManager: the exchange would not buy " +
                          (item ? item->ShopVariables.Name : std::string("anything")) + "; no gems are charged");
        CloseExchangePanel();
    } else {
        // The gems are charged and their money credited at once (the exchange item is only
        // its price's label), then the item is bought with the money.
        if (ExchangeItem) {
            ExchangeItem->ShopVariables.price = PriceInGems;
            ExchangeItem->BonusValue = money;
        }
        // With a price of 1000, 750 money and an offer of 3 gems for 300, the balance rises to
        // 1050, and the purchase below leaves 50.
        PlayerInfoManager::set_Gems(ClampToInt(static_cast<int64_t>(PlayerInfoManager::Gems()) - PriceInGems));
        PlayerInfoManager::set_Money(ClampToInt(static_cast<int64_t>(PlayerInfoManager::Money()) + money));
        Debug::Log("ShopManager: exchanged " + std::to_string(PriceInGems) + " gems for " + std::to_string(money) +
                   " money");
        // The offer is spent before the purchase, so another call converts nothing until
        // OpenExchangePanel makes a new one.
        PriceInGems = 0;
        money = 0;
        // The overload with an argument runs its own tests again and charges the item's price from
        // the raised balance.
        Buy(item);
        CloseExchangePanel();
        UpdateInfo();
    }
    Debug::Log("------ShopManager-----------Exchange----------");
}

// ---- dialogs ----

void ShopManager::OpenGemsPanel() {
    if (Links.DialogPanelPlaceholder) Links.DialogPanelPlaceholder->gameObject()->SetActive(true);
    if (BuyGemsPanel) {
        currDialogPanel = BuyGemsPanel->GetComponent<ShopDialogPanel>();
        BuyGemsPanel->SetActive(false);
    }
    UpdateDialogPanel(ShopGameItem(currentItem.get()));
    // Without an ad host the message goes to the log.
    if (ADManager* host = ADManager::instance()) host->androidToast(NotEnoughToast);
    else Debug::Log(std::string("ShopManager: ") + NotEnoughToast);
}

void ShopManager::CloseGemsPanel() {
    // The balance may have changed while the panel was open, so the buy and exchange buttons are
    // worked out again.
    UpdateInfo();
    CloseDialogPanel();
}

void ShopManager::OpenDialogPanel(GameItem* item) {
    ShopManager* shop = Instance();
    if (!item || !shop) return;
    // The first panel listing the item's kind wins, so the order of the list matters. The linked
    // object itself is activated, not a copy; if none matches, nothing opens.
    for (const Ref<ShopDialogPanel>& panel : shop->Links.DialogPanelPrefabs) {
        if (!panel) continue;
        const auto& kinds = panel->DialogPanelTypes;
        if (std::find(kinds.begin(), kinds.end(), item->Type) == kinds.end()) continue;
        if (shop->Links.DialogPanelPlaceholder) shop->Links.DialogPanelPlaceholder->gameObject()->SetActive(true);
        // Must be set before UpdateDialogPanel, which fills whatever panel is current.
        shop->currDialogPanel = panel;
        panel->gameObject()->SetActive(true);
        shop->UpdateDialogPanel(item);
        Debug::Log("ShopManager: the slot dialog for " + item->ShopVariables.Name);
        return;
    }
}

void ShopManager::UpdateDialogPanel(GameItem* item) {
    if (currDialogPanel) currDialogPanel->UpdatePanel(item);
}

void ShopManager::CloseDialogPanel() {
    if (currDialogPanel) currDialogPanel->gameObject()->SetActive(false);
    if (Links.DialogPanelPlaceholder) Links.DialogPanelPlaceholder->gameObject()->SetActive(false);
}

// ---- lookups ----

bool ShopManager::GetShopItem(int id, ShopItem*& item, ShopCategory*& category) const {
    // The outputs are cleared first, so on failure both are null. The search covers what
    // FillShopStuff collected, and the first entry with the id wins.
    item = nullptr;
    category = nullptr;
    for (const auto& [kind, categories] : ShopStuff) {
        for (const auto& [shopCategory, list] : categories) {
            for (const Ref<ShopItem>& shopItem : list) {
                if (!shopItem || !shopItem->GameItem || shopItem->GameItem->ID != id) continue;
                item = shopItem.get();
                category = shopCategory.get();
                return true;
            }
        }
    }
    return false;
}

std::vector<ShopCategory*> ShopManager::GetShopCategores() const {
    std::vector<ShopCategory*> all;
    for (const auto& [kind, categories] : ShopStuff)
        for (const auto& [category, list] : categories)
            if (category) all.push_back(category.get());
    return all;
}

void ShopManager::JumpToMoneyCategory() {
    ShopCategory* category = nullptr;
    ShopItem* item = nullptr;
    if (!GetShopItemByType<GameItemBonus>(ItemsTypes::Bonus, {BonusTypes::Money}, category, item)) return;
    // ChangeCategory selects the first item of a newly shown category, so the wanted item must be
    // selected after it.
    ChangeCategory(category);
    SelectItem(item);
}

void ShopManager::FixPanelRect(Transform* t) {
    auto* rect = dynamic_cast<RectTransform*>(t);
    if (!rect) return;
    rect->set_localScale(Vector3::one);
    rect->set_pivot(Vector2(0.5f, 0.5f));
    // Anchors in opposite corners with zero offsets make the panel fill its parent. Offsets are
    // measured from the anchors, so they are set last.
    rect->set_anchorMin(Vector2(0, 0));
    rect->set_anchorMax(Vector2(1, 1));
    rect->set_offsetMin(Vector2(0, 0));
    rect->set_offsetMax(Vector2(0, 0));
}

// ---- the video-weapon button ----

void ShopManager::Update() {
    if (times > 0.0f) {
        // Counts in unscaled time, because the time scale may be stopped while the shop shows its
        // preview.
        times -= Time::unscaledDeltaTime;
        ggbool = false;
        // The cast cuts off fractions: 59.9 shows 59, and the last second shows 0.
        timeStr = "冷却时间" + std::to_string(static_cast<int>(times)) + "秒";
    } else {
        ggbool = true;
        timeStr = "观看完整视频免费获得装备";
    }
    // The button's label, while it shows (no search of the scene every frame).
    if (Text* label = ggLabel.get(); label && label->gameObject()->activeInHierarchy()) label->text = timeStr;
}

void ShopManager::CheckVideoWeapon() {
    // Removes the old button before any test, so a selection that does not qualify leaves none
    // behind.
    RemoveGGButton();
    GameItem* item = ShopGameItem(currentItem.get());
    if (!item || !ItemAvailableForBuy(item)) return;
    if (std::find(std::begin(kVideoWeapons), std::end(kVideoWeapons), item->ShopVariables.Name) == std::end(kVideoWeapons))
        return;
    Transform* root = transform();
    while (root->parent()) root = root->parent();
    // Takes the third child of the topmost object if there is one, else the topmost object itself.
    // Reordering those children moves the button to another parent.
    Transform* parent = root->childCount() > 2 ? root->GetChild(2) : root;
    GameObject* button = GameObject::Create("ggButton", parent);
    auto* rect = button->AddComponent<RectTransform>();
    rect->set_sizeDelta(Vector2(400, 80));
    // Placed by screen size: on 1920 by 1080 it sits at 1536, 108.
    rect->set_position(Vector3(0.8f * static_cast<float>(Screen::width), 0.1f * static_cast<float>(Screen::height), 0));
    button->AddComponent<Image>()->color = Color(0.984f, 0.910f, 0.498f, 1);
    auto* click = button->AddComponent<platform::Button>();
    click->onClick.AddListener(this, &ShopManager::getWeapenOfgg);
    GameObject* text = GameObject::Create("text", button->transform());
    text->AddComponent<RectTransform>()->set_sizeDelta(Vector2(400, 100));
    auto* label = text->AddComponent<Text>();
    label->fontSize = 30;
    label->color = Color(0.196f, 0.196f, 0.196f, 1);
    label->text = timeStr;
    // Kept so that Update can refresh the countdown without searching for the label.
    ggLabel = label;
}

void ShopManager::getWeapenOfgg() {
    if (!ggbool) return;
    // Remembers the item at the moment of asking, so selecting another one while waiting does not
    // change the reward.
    ggitem = currentItem;
    ggRequestPending = true;
    // The legacy ad layer's video of kind 3 answers nothing in this build.
    Debug::Log("ShopManager: a video is asked for " +
               (ShopGameItem(ggitem.get()) ? ShopGameItem(ggitem.get())->ShopVariables.Name : std::string("nothing")));
}

void ShopManager::weapenOfGGHandler() {
    // Only the answer to a video the shop asked for gives the item, once.
    if (!ggRequestPending || !ShopGameItem(ggitem.get())) {
        Debug::LogWarning("ShopManager: weapenOfGGHandler without a video asked for; nothing given");
        return;
    }
    // Cleared before Give, so a repeated answer finds no open request.
    ggRequestPending = false;
    RemoveGGButton();
    GameItem* item = ShopGameItem(ggitem.get());
    ggitem = nullptr;
    // Nothing is charged; the item is recorded and, where the rules allow, equipped as after a
    // purchase.
    Give(item, true);
    Debug::Log("成功获取装备奖励!");
    // Starts a 60-second pause that Update counts down; until it ends getWeapenOfgg ignores
    // presses.
    times = 60.0f;
}

void ShopManager::RemoveGGButton() {
    ggLabel = nullptr;
    while (GameObject* button = GameObject::Find("ggButton", true)) {
        // The new name takes the object out of the search. Where destruction is deferred, Find
        // would otherwise return the same object again and the loop would not end.
        button->name = "ggButton (removed)";
        Destroy(button);
    }
}

} // namespace game
