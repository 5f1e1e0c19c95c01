/*
 * Turns a watched video into a gift. Most gift methods pair a grant function with a toast text and
 * pass both to Play, which wraps them in the callback it gives the host bridge. When that callback
 * runs, the order is grant, toast, count, then the stored cbb. The money gift talks to the bridge
 * itself and so has no toast and no count.
 */
#include "ads_bridge/rewards/showvad.h"

#include "ads_bridge/host/ad_manager.h"
#include "ads_bridge/rewards/reward_values.h"
#include "progression/items/game_item.h"
#include "progression/items/items_manager.h"
#include "progression/items/stuff_manager.h"

namespace game {

METHODS(showvad, {"bianshen", &showvad::bianshen}, {"tanke", &showvad::tanke}, {"wuxianhp", &showvad::wuxianhp},
        {"wuxianmp", &showvad::wuxianmp}, {"feiji", &showvad::feiji}, {"addbaoshi", &showvad::addbaoshi},
        {"addqian", &showvad::addqian});

void showvad::freeAd(int sel, Action cb) {
    // Stored before the video starts because Play's callback reads cbb only when it runs. A later
    // call replaces it, even one with a `sel` outside the cases.
    cbb = std::move(cb);
    switch (sel) {
        case 0: bianshen(); break;
        case 1: tanke(); break;
        case 2: wuxianhp(); break;
        case 3: wuxianmp(); break;
        case 4: feiji(); break;
        case 5: addbaoshi(); break;
        default: break;
    }
}

void showvad::Trial(int itemId) {
    ItemsManager* items = ItemsManager::Instance();
    // An ID of 0 or a missing manager ends as a null item and a warning. Costume parts are tried
    // one by one, so an unset one does not stop the others.
    GameItem* item = items && itemId != 0 ? items->GetItem(itemId) : nullptr;
    StuffManager* stuff = StuffManager::Instance();
    if (!item || !stuff) {
        Debug::LogWarning("showvad: the trial item " + std::to_string(itemId) + " cannot be equipped");
        return;
    }
    stuff->EquipItem(item, false);
}

void showvad::Play(std::function<void()> grant, const char* toast) {
    ADManager* bridge = ADManager::instance();
    if (!bridge) {
        Debug::LogWarning("showvad: no host bridge to play the video");
        return;
    }
    // The component may be gone by the time the video ends. The grant and the toast do not need
    // it; only the count and cbb wait for the check on self.
    Ref<showvad> self(this);
    const std::string text = toast;
    bridge->showVideo(
        [self, grant = std::move(grant), text] {
            grant();
            if (ADManager* host = ADManager::instance()) host->androidToast(text);
            if (!self) return;
            ++self->grants_;
            // Runs a copy, since the callback may call freeAd, which would overwrite cbb while it
            // is still executing.
            Action after = self->cbb;
            if (after) after();
        },
        nullptr);
}

void showvad::bianshen() {
    // The IDs are copied now, so the grant never reads this component later.
    const int a = yanjing, b = maozi, c = shangyi;
    Play([a, b, c] { Trial(a), Trial(b), Trial(c); }, "恭喜你获得免费体验时装一次");
}

void showvad::tanke() {
    const int id = tangke;
    Play([id] { Trial(id); }, "恭喜你获得免费体验坦克机会一次，注意坦克已经在你家车库里了");
}

void showvad::wuxianhp() {
    const int id = liudan;
    Play([id] { Trial(id); }, "恭喜你获得免费体验榴弹发射器机会一次，注意装备位置要空缺否则装备不上");
}

void showvad::wuxianmp() {
    const int id = guidaopao;
    Play([id] { Trial(id); }, "恭喜你获得免费体验轨道炮机会一次，注意装备位置要空缺否则装备不上");
}

void showvad::feiji() {
    const int id = hanma;
    Play([id] { Trial(id); }, "恭喜你获得免费体验悍马机会一次，注意坦克已经在你家车库里了");
}

void showvad::addbaoshi() {
    // The toast spells out the amount by hand; change it together with GiftGems.
    Play([] { reward_values::Add(PlayerInfoType::Gems, GiftGems); }, "恭喜你获得50宝石");
}

void showvad::addqian() {
    ADManager* bridge = ADManager::instance();
    if (bridge) bridge->showVideo([] { reward_values::Add(PlayerInfoType::Money, 50000); }, nullptr);
    if (cbb) cbb();
}

} // namespace game
