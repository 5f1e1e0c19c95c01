#include "ui/shop/shop_manager.h"

#include <algorithm>
#include <string>

#include "core/saved_data/base_profile.h"
#include "progression/items/game_item.h"
#include "progression/items/items_manager.h"
#include "progression/items/stuff_manager.h"
#include "progression/player_info/player_info_manager.h"
#include "platform/frame/reset_hooks.h"

namespace game {

namespace {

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

void WriteMap(const std::map<int, int>& map, const std::string& keysName, const std::string& valuesName) {
    std::vector<std::int32_t> keys, values;
    for (const auto& [key, value] : map) {
        keys.push_back(key);
        values.push_back(value);
    }
    BaseProfile::StoreArray(keys, keysName);
    BaseProfile::StoreArray(values, valuesName);
}

} // namespace

ShopManager* ShopManager::Instance() {
    if (!instance_) instance_ = FindObjectOfType<ShopManager>();
    return instance_.get();
}

void ShopManager::Awake() { Init(); }

void ShopManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void ShopManager::Init() {
    if (inited) return;
    instance_ = this;
    // The bought items first: the catalogue and the equipment read them. (This shop has no
    // preview room, abilities, info panels, sales or daily bonuses to start.)
    LoadBI();
    if (ItemsManager* items = ItemsManager::Instance()) items->Init();
    else Debug::LogWarning("ShopManager: no item catalogue in the scene");
    if (StuffManager* stuff = StuffManager::Instance()) stuff->Init();
    else Debug::LogWarning("ShopManager: no StuffManager; the saved loadout is not equipped");
    // The items read what was saved of them (a power-up its time and cool-down).
    if (ItemsManager* items = ItemsManager::Instance()) {
        const auto catalogue = items->Items;
        for (const auto& [id, item] : catalogue)
            if (item) item->UpdateItem();
    }
    inited = true;
}

void ShopManager::LoadBI() {
    // The maps mirror the open store: a reset engine reads them again.
    static const ResetHook forgetMaps([] {
        boughtItems_.clear();
        gemsBoughtItems_.clear();
        loaded_ = false;
    });
    boughtItems_ = ReadMap(BIKeysArrayName, BIValuesArrayName);
    gemsBoughtItems_ = ReadMap(std::string(GemsPrefix) + BIKeysArrayName, std::string(GemsPrefix) + BIValuesArrayName);
    loaded_ = true;
}

void ShopManager::SaveBI() {
    WriteMap(boughtItems_, BIKeysArrayName, BIValuesArrayName);
    WriteMap(gemsBoughtItems_, std::string(GemsPrefix) + BIKeysArrayName, std::string(GemsPrefix) + BIValuesArrayName);
}

bool ShopManager::BoughtAlredy(int id) {
    if (!loaded_) LoadBI();
    return boughtItems_.count(id) > 0 || gemsBoughtItems_.count(id) > 0;
}

bool ShopManager::BoughtAlredy(const GameItem* item) { return item && BoughtAlredy(item->ID); }

int ShopManager::GetBIValue(int id, bool inGems) {
    if (!loaded_) LoadBI();
    const std::map<int, int>& map = inGems ? gemsBoughtItems_ : boughtItems_;
    const auto it = map.find(id);
    return it == map.end() ? 0 : it->second;
}

void ShopManager::SetBIValue(int id, int value) {
    if (!loaded_) LoadBI();
    boughtItems_[id] = value;
    SaveBI();
}

void ShopManager::Give(GameItem* item, bool onBuy) {
    if (!item) {
        Debug::LogWarning("ShopManager: nothing to give");
        return;
    }
    if (!loaded_) LoadBI();
    std::map<int, int>& map = item->ShopVariables.gemPrice ? gemsBoughtItems_ : boughtItems_;
    const auto it = map.find(item->ID);
    if (it == map.end()) {
        map[item->ID] = item->ShopVariables.PerStackAmount;
    } else {
        if (item->ShopVariables.MaxAmount == 1) return;
        it->second += item->ShopVariables.PerStackAmount;
    }
    item->OnBuy();
    if (item->ShopVariables.InstantEquip || StuffManager::CanEquipInstantly(item, onBuy)) Equip(item, true);
    SaveBI();
}

void ShopManager::OpenDialogPanel(GameItem* item) {
    if (!item) return;
    Debug::LogWarning("ShopManager: no slot dialog for " + item->ShopVariables.Name + "; it is not put into a slot");
}

void ShopManager::Equip(GameItem* item, bool equipOnly) {
    if (!item) {
        Debug::LogWarning("ShopManager: no item to equip");
        return;
    }
    Debug::Log("ShopManager: equip " + item->ShopVariables.Name);
    if (StuffManager* stuff = StuffManager::Instance()) stuff->EquipItem(item, equipOnly);
    else Debug::LogWarning("ShopManager: no StuffManager; " + item->ShopVariables.Name + " is not equipped");
}

int ShopManager::ShownPrice(const GameItem* item) {
    // This shop has no sales: the price shown, tested and charged is the item's own.
    return item ? item->ShopVariables.price : 0;
}

bool ShopManager::GiveAccepts(const GameItem* item) {
    return item && !(item->ShopVariables.MaxAmount == 1 && BoughtAlredy(item));
}

bool ShopManager::Buy(GameItem* item) {
    if (!item) {
        Debug::LogWarning("ShopManager: nothing to buy");
        return false;
    }
    Debug::Log("ShopManager: buy " + item->ShopVariables.Name);
    // Nothing is charged for what would not be given, nor beyond what the player has.
    if (!GiveAccepts(item)) {
        Debug::LogWarning("ShopManager: " + item->ShopVariables.Name + " is owned already; nothing is charged");
        return false;
    }
    if (!EnoughMoneyToBuyItem(item)) {
        Debug::LogWarning("ShopManager: not enough " + std::string(item->ShopVariables.gemPrice ? "gems" : "money") +
                          " for " + item->ShopVariables.Name + "; nothing is charged");
        return false;
    }
    const int price = ShownPrice(item);
    if (item->ShopVariables.gemPrice) {
        PlayerInfoManager::set_Gems(PlayerInfoManager::Gems() - price);
    } else {
        PlayerInfoManager::set_Money(PlayerInfoManager::Money() - price);
        if (PlayerInfoManager* info = PlayerInfoManager::Instance()) info->AddSpendMoney(price);
    }
    Give(item, true);
    return true;
}

bool ShopManager::ItemAvailableForBuy(const GameItem* item) {
    if (!item) return false;
    const GameItem::ShopVariablesData& shop = item->ShopVariables;
    if (!BoughtAlredy(item)) {
        return shop.playerLvl <= PlayerInfoManager::Level() && shop.VipLvl <= PlayerInfoManager::VipLevel();
    }
    if (shop.MaxAmount == 0) return true;
    if (shop.MaxAmount == 1) return false;
    return GetBIValue(item->ID, shop.gemPrice) + shop.PerStackAmount < shop.MaxAmount;
}

bool ShopManager::EnoughMoneyToBuyItem(const GameItem* item) {
    if (!item) return false;
    const int balance = item->ShopVariables.gemPrice ? PlayerInfoManager::Gems() : PlayerInfoManager::Money();
    return balance >= ShownPrice(item);
}

void ShopManager::ClearBI(bool coinsOnly) {
    BaseProfile::ClearArray<std::int32_t>(BIKeysArrayName);
    boughtItems_.clear();
    if (!coinsOnly) {
        BaseProfile::ClearArray<std::int32_t>(std::string(GemsPrefix) + BIKeysArrayName);
        gemsBoughtItems_.clear();
    }
}

} // namespace game
