/*
 * Fills the two achievement lists when their panels are enabled. The in-game panel takes lines
 * from the pool, fills them from the running achievements, keeps them in achievItems and gives
 * them back when disabled. The menu controller destroys the holder's children and instantiates new
 * lines from the manager template and the profile's saved values. Both fill their lines through
 * AchievementPanelItem, but only the in-game path swaps the English texts for Chinese.
 */
#include "ui/achievements/achievement_panels.h"

#include <utility>

#include "ads_bridge/ads/ads_controller.h"
#include "ads_bridge/rewards/free_money_manager.h"
#include "core/pool/pool_or_none.h"
#include "core/saved_data/base_profile.h"
#include "progression/achievements/achievement.h"
#include "progression/events/game_event_manager.h"

namespace game {

namespace {

// The achievement lists' texts, English then Chinese, compared in this order.
constexpr std::pair<const char*, const char*> kSwaps[] = {
    {"Achievments", "成就"},
    {"Kill Machine", "杀戮机器"},
    {"Kill 50 people", "击杀50个敌人"},
    {"Ferno Style", "费诺风格"},
    {"Die 20 times", "20次死亡"},
    {"Suicide", "自杀"},
    {"Die by drowning, explosion and car accident", "死于溺水、爆炸和车祸"},
    {"Where is my car, Dude?", "我的车在哪里，兄弟？"},
    {"Steal Jeep, Taxi and Van", "偷吉普车、出租车和厢式货车"},
    {"GodLike", "相似的"},
    {"Get Level 20", "获得20级"},
    {"The customer is always right", "顾客永远是对的"},
    {"Buy 10 things", "购买10次"},
    {"Submarine", "潜艇"},
    {"Drow a tank", "开走坦克"},
    {"TaxiDriver", "出租车司机"},
    {"Drive taxi for 10 minuts", "开出租车10分钟"},
    {"We all float down here", "我们都漂浮在这里"},
    {"Get all of It's balloons", "得到所有遇到的气球"},
    {"Living Without a Mask", "没有面具的生活"},
    {"Find every mask", "找到所有面具"},
    {"Art Gallery", "美术馆"},
    {"Get all the pictures", "获取所有画"},
};

void SetActive(const Ref<RectTransform>& rect, bool active) {
    if (RectTransform* r = rect.get()) r->gameObject()->SetActive(active);
}

std::string TextOf(const Ref<Text>& text) { return text ? text->text : std::string(); }

// Falls back to destroying the object when there is no pool or the pool does not accept it.
void BackToPool(GameObject* object) {
    PoolManager* pools = PoolOrNone();
    if (!pools || !pools->ReturnToPool(object)) Object::Destroy(object);
}

} // namespace

// ---- AchievementPanelItem ----

std::string AchievementPanelItem::Swapped(const std::string& english) {
    // The match is exact, case included: "Submarine" gives its Chinese text, "submarine" comes
    // back unchanged. A text already swapped matches no entry, so a second pass leaves it alone.
    for (const auto& [from, to] : kSwaps)
        if (english == from) return to;
    return english;
}

// A target of 0 means there is no progress to count: the slider is hidden and the status text
// keeps its old content. With counter 12 and target 50 the text reads "12 / 50".
void AchievementPanelItem::Fill(const std::string& name, const std::string& description,
                                const std::shared_ptr<Sprite>& icon, bool done, int counter, int target) {
    if (Slider* slider = StatusSlider.get()) {
        slider->gameObject()->SetActive(target != 0);
        if (target != 0) {
            // The maximum goes in before the value, so the value is set against this achievement's
            // range and not one a pooled line kept from earlier use.
            slider->set_maxValue(static_cast<float>(target));
            slider->set_value(static_cast<float>(counter));
            slider->set_interactable(false);
            if (Text* status = StatusText.get()) status->text = std::to_string(counter) + " / " + std::to_string(target);
        }
    }
    if (Text* text = AchievName.get()) text->text = name;
    if (Text* text = AchievDescription.get()) text->text = description;
    if (Image* image = AchievIcon.get()) image->sprite = icon;
    SetActive(DoneContrainer, done);
    SetActive(NotDoneContainer, !done);
}

void AchievementPanelItem::Init(const Achievement& achievement) {
    const Achievement::SaveLoadAchievmentStruct& state = achievement.achiveParams;
    Fill(achievement.achievementName, achievement.achievementDiscription, achievement.achievementPicture, state.isDone,
         state.achiveCounter, state.achiveTarget);
    SwapTexts();
}

// Without known progress the slider and both state markers are hidden, so the line claims neither
// done nor not done. The texts stay as given, since SwapTexts is called only from Init.
void AchievementPanelItem::InitInfo(const AchievmentInfo& info) {
    if (info.showFullInfo) {
        Fill(info.id, info.description, info.icon, info.isDone, info.currentProgress, info.targetValue);
        return;
    }
    if (Text* text = AchievName.get()) text->text = info.id;
    if (Text* text = AchievDescription.get()) text->text = info.description;
    if (Image* image = AchievIcon.get()) image->sprite = info.icon;
    if (Slider* slider = StatusSlider.get()) slider->gameObject()->SetActive(false);
    SetActive(DoneContrainer, false);
    SetActive(NotDoneContainer, false);
}

// Every text of the line's whole hierarchy, from its root down, as the list's texts go.
void AchievementPanelItem::SwapTexts() {
    // The in-game panel parents the line before it calls Init, so this root lies above the panel's
    // line and texts outside the line are swapped too. Each new line repeats the walk.
    Transform* root = transform()->root();
    for (Text* text : root->gameObject()->GetComponentsInChildren<Text>(true)) text->text = Swapped(text->text);
}

void LogAchievementLine(const char* list, const AchievementPanelItem& line) {
    // activeSelf reads the slider's own flag, which Fill sets, so a hidden parent does not matter.
    // A hidden slider gives "-", which keeps a leftover status text out of the log.
    std::string status = line.StatusSlider && line.StatusSlider->gameObject()->activeSelf() ? TextOf(line.StatusText) : "-";
    const bool done = line.DoneContrainer && line.DoneContrainer->gameObject()->activeSelf();
    Debug::Log(std::string(list) + ": " + TextOf(line.AchievName) + " | " + TextOf(line.AchievDescription) + " | " + status +
               (done ? " | done" : ""));
}

// ---- AchievmentPanel ----

void AchievmentPanel::OnEnable() {
    GameEventManager* events = GameEventManager::TryInstance();
    PoolManager* pools = PoolOrNone();
    if (!events || !pools || !AchievPanelItem) {
        Debug::LogWarning("AchievmentPanel: no game-event manager, pool or line template; the list stays empty");
    } else {
        // Copied so that the loop runs over a fixed list even if the manager's own list changes
        // meanwhile.
        const std::vector<Ref<Achievement>> all = events->allAchievements;
        for (const Ref<Achievement>& entry : all) {
            Achievement* achievement = entry.get();
            if (!achievement) continue;
            GameObject* copy = pools->GetFromPool(AchievPanelItem.get());
            AchievementPanelItem* line = copy ? copy->GetComponent<AchievementPanelItem>() : nullptr;
            if (!line) {
                Debug::LogWarning("AchievmentPanel: the line template has no AchievementPanelItem");
                if (copy) BackToPool(copy);
                // Further copies would come from the same template, so the loop ends here. It
                // breaks rather than returns so that the ad step below still runs.
                break;
            }
            copy->transform()->SetParent(achievHolder ? static_cast<Transform*>(achievHolder.get()) : transform(), false);
            copy->transform()->set_localScale(Vector3::one);
            line->Init(*achievement);
            achievItems.emplace_back(line);
            LogAchievementLine("Achievements", *line);
        }
    }
    // The offer-mode ad gate.
    const int mode = FreeMoneyManager::gemsgems;
    if (AdsController* ads = AdsController::Instance()) {
        // Modes 1 to 4 ask for an interstitial, 5 calls notGiftVideo, and other values do nothing.
        // This is reached on each enable, even when the list stayed empty.
        if (mode >= 1 && mode <= 4) ads->InterstitialPlay(0);
        else if (mode == 5) ads->notGiftVideo();
    }
}

void AchievmentPanel::OnDisable() {
    // Emptied before the lines are handed back, so code that reads achievItems during the loop
    // finds no line already returned. The clear() is there because a moved-from vector has no
    // promised content.
    std::vector<Ref<AchievementPanelItem>> lines = std::move(achievItems);
    achievItems.clear();
    for (const Ref<AchievementPanelItem>& line : lines)
        if (AchievementPanelItem* item = line.get()) BackToPool(item->gameObject());
}

// ---- AchievmentsViewController ----

void AchievmentsViewController::OnEnable() {
    Transform* holder = achievHolder ? static_cast<Transform*>(achievHolder.get()) : transform();
    // Copied first because destroying a child may change the holder's list. Every child goes,
    // including those this controller did not make.
    const std::vector<Transform*> old = holder->children();
    for (Transform* child : old) Object::Destroy(child->gameObject());
    GameObject* manager = GameEventManagerPrefab.get();
    if (!manager) return;
    if (!AchievPanelItem) {
        Debug::LogWarning("AchievmentsViewController: no line template; the list stays empty");
        return;
    }
    Achievement::RegisterTypes();
    for (Achievement* achievement : manager->GetComponentsInChildren<Achievement>(false)) {
        AchievmentInfo info;
        info.id = achievement->achievementName;
        info.description = achievement->achievementDiscription;
        info.icon = achievement->achievementPicture;
        info.showFullInfo = false;
        // The achievement's name is both the shown title and the key of its saved value, so
        // renaming one loses sight of earlier progress. With no saved value showFullInfo stays
        // false and the line shows no progress.
        if (BaseProfile::HasKey(achievement->achievementName)) {
            const auto saved = BaseProfile::ResolveValue<Achievement::SaveLoadAchievmentStruct>(
                achievement->achievementName, Achievement::SaveLoadAchievmentStruct());
            info.showFullInfo = true;
            info.isDone = saved.isDone;
            info.currentProgress = saved.achiveCounter;
            info.targetValue = saved.achiveTarget;
        }
        GameObject* copy = Instantiate(AchievPanelItem.get(), holder);
        AchievementPanelItem* line = copy ? copy->GetComponent<AchievementPanelItem>() : nullptr;
        if (!line) {
            Debug::LogWarning("AchievmentsViewController: the line template has no AchievementPanelItem");
            if (copy) Object::Destroy(copy);
            return;
        }
        line->InitInfo(info);
        LogAchievementLine("Menu achievements", *line);
    }
}

} // namespace game
