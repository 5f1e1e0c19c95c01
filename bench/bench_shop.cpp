// Opening the demo city's shop with its whole catalogue and drawing one category: the shop panel
// opened from the HUD (the opening event, the preview room, the first category and item with
// the info panel and its text replacement), a frame, another category chosen and drawn in a
// frame, then the shop closed in a frame. Beside it, the same three frames of the city with
// the shop left closed. The bound: the shop's three frames within 5 ms on the release build.
// Each run checks once, after timing, that the category drawn shows every catalogue item of
// its kind and the first of them is selected.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "content/layers.h"
#include "content/scenes.h"
#include "platform/platform.h"
#include "progression/items/game_item.h"
#include "progression/items/items_manager.h"
#include "ui/menus/menu_panel_manager.h"
#include "ui/shop/shop_elements.h"
#include "ui/shop/shop_manager.h"

using namespace platform;
using namespace game;

namespace {

constexpr double kBoundSeconds = 5e-3;
constexpr float kFrame = 1.0f / 60.0f;

struct City {
    MenuPanelManager* panels = nullptr;
    Animator* shopPanel = nullptr;
    Animator* gamePanel = nullptr;
    ShopCategory* clothes = nullptr;
};

City Build() {
    Debug::SetConsoleEcho(false);
    Engine::Instance().Reset();
    SceneManager::ClearRegistry();
    PlayerPrefs::OpenInMemory();
    content::RegisterLayersAndTags();
    content::RegisterScenes();
    SceneManager::LoadScene("Game");
    Engine::Instance().RunFrames(10, kFrame);   // the preview room loads on top
    City city;
    city.panels = GameObject::Find("UI/Canvas")->GetComponent<MenuPanelManager>();
    city.shopPanel = GameObject::Find("UI/Canvas/Shop", true)->GetComponent<Animator>();
    city.gamePanel = GameObject::Find("UI/Canvas/Game")->GetComponent<Animator>();
    city.clothes = GameObject::Find("UI/Canvas/Shop/Categories/Clothes", true)->GetComponent<ShopCategory>();
    return city;
}

// The category's items shown, and the first of them selected, as the catalogue holds them.
bool ShowsEveryItemOf(const ShopCategory& category) {
    ShopManager* shop = ShopManager::Instance();
    if (!shop || shop->activeCategory.get() != &category || !category.Container || !category.Container->activeInHierarchy())
        return false;
    Transform* content = category.Container->transform()->Find("Viewport/Content");
    std::vector<int> shown;
    for (int i = 0; content && i < content->childCount(); ++i) {
        auto* item = content->GetChild(i)->GetComponent<ShopItem>();
        if (item && item->gameObject()->activeInHierarchy() && item->GameItem) shown.push_back(item->GameItem->ID);
    }
    std::vector<int> expected;
    for (const auto& [id, item] : ItemsManager::Instance()->Items)
        if (item && item->Type == category.GameItem->Type && !item->ShopVariables.HideInShop) expected.push_back(id);
    std::vector<int> sortedShown = shown;
    std::sort(sortedShown.begin(), sortedShown.end());
    return !shown.empty() && sortedShown == expected && shop->currentItem && shop->currentItem->GameItem &&
           shop->currentItem->GameItem->ID == shown.front();
}

void BM_ShopOpenAndDrawCategory(benchmark::State& state) {
    City city = Build();
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        city.panels->OpenPanel(city.shopPanel);
        Engine::Instance().Frame(kFrame);
        ShopManager::Instance()->ChangeCategory(city.clothes);
        Engine::Instance().Frame(kFrame);
        const bool shown = ShowsEveryItemOf(*city.clothes);
        city.panels->OpenPanel(city.gamePanel);
        Engine::Instance().Frame(kFrame);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!shown) {
            state.SkipWithError("the clothes category does not show every clothes item of the catalogue");
            break;
        }
    }
    const double perIteration = total / static_cast<double>(state.iterations() ? state.iterations() : 1);
    state.counters["bound_ms"] = kBoundSeconds * 1e3;
    if (perIteration > kBoundSeconds) state.SkipWithError("over the bound of 5 ms");
    Engine::Instance().Reset();
    PlayerPrefs::Close();
}

void BM_CityFramesShopClosed(benchmark::State& state) {
    Build();
    bool ran = false;
    for (auto _ : state) {
        Engine::Instance().Frame(kFrame);
        Engine::Instance().Frame(kFrame);
        Engine::Instance().Frame(kFrame);
        ran = !ShopManager::IsOpen();
    }
    if (!ran) state.SkipWithError("the shop was open");
    Engine::Instance().Reset();
    PlayerPrefs::Close();
}

} // namespace

BENCHMARK(BM_ShopOpenAndDrawCategory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityFramesShopClosed)->Unit(benchmark::kMillisecond);
