/*
 * Spends upgrade points and keeps the upgrade screen in step. A press reaches Upgrade through an
 * UpgradeElement; once the limit, the points and the level are checked, the point is taken, the
 * stat saved, and the bar, hero and button refreshed. The saved stat also selects the level the
 * next point needs. Switching pages toggles each tab's two backgrounds and translates their labels
 * again.
 */
#include "progression/stats/upgrade_manager.h"

#include <algorithm>
#include <map>
#include <string>

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "core/scenes/game_manager.h"
#include "progression/player_info/player_info_manager.h"
#include "progression/stats/stats_manager.h"
#include "progression/stats/upgrade_element.h"

namespace game {

UpgradeManager* UpgradeManager::Instance() {
    // Lets callers reach the manager even before its Awake has run.
    if (!instance_) instance_ = FindObjectOfType<UpgradeManager>();
    return instance_.get();
}

void UpgradeManager::Awake() {
    if (!instance_) instance_ = this;
}

void UpgradeManager::OnDestroy() {
    // Only the registered manager clears the reference, so a second one can go without unsetting
    // it.
    if (instance_.get() == this) instance_ = nullptr;
}

void UpgradeManager::Start() { TranslateTexts(); }

// With a table of {1, 3, 5, 8, 12} and 2 points spent, the next point needs level 5; from level 12
// on the table is no longer consulted. An empty table sets no limit, and a missing element counts
// as 0 points spent.
bool UpgradeManager::EnoughLevelForStatUping(const UpgradeElement* element) const {
    if (LevelPerStatLevel.empty()) return true;
    const int level = PlayerInfoManager::Level();
    // From the last entry's level on, every stat can take all its points.
    if (level >= LevelPerStatLevel.back()) return true;
    const int spent = element ? StatsManager::GetStat(element->stat) : 0;
    // Keeps the index on the last entry when the table is shorter than the points spent.
    const int index = std::min<int>(spent, static_cast<int>(LevelPerStatLevel.size()) - 1);
    return level >= LevelPerStatLevel[static_cast<size_t>(std::max(index, 0))];
}

void UpgradeManager::Upgrade(UpgradeElement* element) {
    if (!element) return;
    // The five-point limit first: the level table has no entry past the fifth point.
    const int spent = StatsManager::GetStat(element->stat);
    if (spent > 4) {
        if (GameManager::ShowDebugs) Debug::Log("max lvl for this stat");
        return;
    }
    if (PlayerInfoManager::UpgradePoints() < 1 || !EnoughLevelForStatUping(element)) {
        if (GameManager::ShowDebugs) Debug::Log("Not enught upgrade points or not Enough Level For Stat Uping");
        return;
    }
    PlayerInfoManager::set_UpgradePoints(PlayerInfoManager::UpgradePoints() - 1);
    // Saving also sets the StatsManager instance up again, so its records hold the new point
    // before the hero is updated below.
    StatsManager::SaveStat(element->stat, spent + 1);
    if (element->progressBar) element->progressBar->set_value(static_cast<float>(spent + 1));
    if (PlayerManager* players = PlayerManager::Instance())
        if (Player* hero = players->Player.get()) hero->UpdateStats(true);
    // The next point may need a higher level, which can dim the button right after a purchase.
    element->UpdateButtonImage();
}

void UpgradeManager::SwitchBackground(PanelsList panel) {
    for (const UpgradePanel& page : Panels) {
        // Pages of other types go to their off state, so a type no page has turns all of them off.
        const bool on = page.type == panel;
        if (page.OnState) page.OnState->SetActive(on);
        if (page.OffState) page.OffState->SetActive(!on);
    }
    TranslateTexts();
}

void UpgradeManager::TranslateTexts() {
    static const std::map<std::string, std::string> labels = {
        {"Health", "生命值"},          {"Health Regen", "生命恢复"},   {"Stamina", "耐力"},
        {"Bullets", "子弹防御"},       {"Melee", "近战防御"},           {"Explosions", "爆炸防御"},
        {"Damage", "伤害"},            {"Attack Speed", "攻击速度"},    {"Scatter Bullets", "子弹精准度"},
        {"Explosion Damage", "爆炸伤害"}, {"Explosion Force", "爆炸预报"}, {"Max speed", "最高速度"},
        {"Acceleration", "加速度"},
    };
    // Splits at the first colon and looks up the part before it, so "Level: 7" keeps its " 7".
    // Text already translated matches no English label and stays as it is, which allows repeated
    // calls.
    auto translate = [](Text* text) {
        const std::string& value = text->text;
        const size_t colon = value.find(':');
        const std::string head = value.substr(0, colon);
        const std::string tail = colon == std::string::npos ? "" : value.substr(colon + 1);
        if (head == "Level") {
            text->text = "等级:" + tail;
        } else if (head == "Skill Points") {
            text->text = "技能点数:" + tail;
        } else if (const auto it = labels.find(head); it != labels.end()) {
            text->text = it->second + (colon == std::string::npos ? "" : value.substr(colon));
        }
    };
    for (const UpgradePanel& page : Panels)
        for (const Ref<GameObject>& state : {page.OnState, page.OffState})
            if (state)
                for (Text* text : state->GetComponentsInChildren<Text>(true)) translate(text);
}

} // namespace game
