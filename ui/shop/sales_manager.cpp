#include "ui/shop/sales_manager.h"

#include <string>

#include "core/saved_data/base_profile.h"
#include "platform/frame/reset_hooks.h"
#include "progression/items/game_item.h"
#include "progression/items/items_manager.h"
#include "ui/shop/shop_manager.h"

namespace game {

namespace {

// A reset engine starts with no sales read, as a new run does.
const ResetHook forgetSales([] { SalesManager::currentSales.clear(); });

int64_t TodayFileTime() { return Clock::ToFileTime(Clock::Now().Date()); }

// A stored sale is kept only when it names a percent a price can be lowered by.
std::map<int, int> CheckedSales(const std::map<int, int>& stored) {
    std::map<int, int> sales;
    for (const auto& [id, percent] : stored) {
        if (percent <= 0 || percent >= 100) {
            Debug::LogWarning("SalesManager: the stored sale of item " + std::to_string(id) + " is " +
                              std::to_string(percent) + " %, no discount; passed over");
            continue;
        }
        sales[id] = percent;
    }
    return sales;
}

} // namespace

SalesManager* SalesManager::Instance() {
    if (!instance_) instance_ = FindObjectOfType<SalesManager>();
    return instance_.get();
}

void SalesManager::Awake() { instance_ = this; }

void SalesManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void SalesManager::Init() {
    if (inited) return;
    instance_ = this;
    lastSalesUpdateTime = BaseProfile::ResolveValue<int64_t>(lastSalesUpdateKey, 0);
    if (lastSalesUpdateTime == 0) BaseProfile::StoreValue<int64_t>(TodayFileTime(), lastSalesUpdateKey);
    UpdateSales();
    inited = true;
}

void SalesManager::UpdateSales() {
    const std::optional<DateTime> last = Clock::FromFileTime(lastSalesUpdateTime);
    const DateTime today = Clock::Now().Date();
    bool newDay = lastSalesUpdateTime == 0 || !last || today > last->Date();
    if (!newDay && last->Date() > today) {
        // A draw dated after today (a clock set back, or a damaged value) would keep its sales
        // until that day: today draws anew.
        Debug::LogWarning("SalesManager: the sales are dated " + last->ToString("MM/dd/yyyy") +
                          ", after today; drawn anew");
        newDay = true;
    }
    if (newDay) {
        currentSales.clear();
        ItemsManager* items = ItemsManager::Instance();
        std::vector<GameItem*> catalogue;
        if (items)
            for (const auto& [id, item] : items->Items) catalogue.push_back(item.get());
        const int count = static_cast<int>(catalogue.size());
        // A stream of its own, seeded by the day: the same day draws the same sales, and the
        // game's shared stream is left as it was.
        RandomGenerator random(static_cast<int>(Clock::ToFileTime(today) / TimeSpan::TicksPerDay));
        int draws = 0;
        while (static_cast<int>(currentSales.size()) < SalesCount && draws < MaxDraws && count > 1 &&
               !SalesValues.empty()) {
            ++draws;
            // The first entry of the catalogue is never drawn.
            GameItem* item = catalogue[static_cast<size_t>(random.Range(1, count))];
            if (!item) continue;
            const GameItem::ShopVariablesData& shop = item->ShopVariables;
            if (ShopManager::BoughtAlredy(item) || shop.isDivision || shop.HideInShop || shop.price == 0 ||
                currentSales.count(item->ID))
                continue;
            currentSales[item->ID] =
                SalesValues[static_cast<size_t>(random.Range(0, static_cast<int>(SalesValues.size())))];
        }
        BaseProfile::StoreValue(currentSales, currentSalesKey);
        lastSalesUpdateTime = Clock::ToFileTime(today);
        BaseProfile::StoreValue<int64_t>(lastSalesUpdateTime, lastSalesUpdateKey);
    } else {
        currentSales = CheckedSales(BaseProfile::ResolveValue<std::map<int, int>>(currentSalesKey, {}));
    }
    if (DebugLog) {
        for (const auto& [id, percent] : currentSales) {
            GameItem* item = ItemsManager::Instance() ? ItemsManager::Instance()->GetItem(id) : nullptr;
            Debug::Log(std::to_string(percent) + " sale for item " + (item ? item->ShopVariables.Name : std::to_string(id)));
        }
    }
}

float SalesManager::GetSale(int itemID) {
    const auto it = currentSales.find(itemID);
    return it == currentSales.end() ? 0.0f : static_cast<float>(it->second);
}

int SalesManager::GetSale(int itemID, std::shared_ptr<Sprite>& sprite) {
    sprite = std::make_shared<Sprite>();
    const auto it = currentSales.find(itemID);
    if (it == currentSales.end()) return 0;
    const int percent = it->second;
    SalesManager* manager = Instance();
    const auto badge = [&](size_t index) {
        if (manager && index < manager->SalesSprites.size()) sprite = manager->SalesSprites[index];
    };
    if (percent == 30) badge(2);
    else if (percent == 20) badge(1);
    else if (percent == 10) badge(0);
    return percent;
}

} // namespace game
