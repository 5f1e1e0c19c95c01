/*
 * Fills the quest list from the GameEventManager's active quests and passes taps on its lines back
 * to that manager. ReloadRecords hands each listed line a shared pointer to its quest, and the two
 * button handlers act on whatever quest the line holds at that moment. The lines are a snapshot: a
 * quest that starts or ends shows up at the next reload. Each reload ends in ReviewRecords, which
 * repaints the sprites from the manager's mark.
 */
#include "progression/quests/qwest_panels.h"

#include "progression/events/game_event_manager.h"
#include "progression/quests/qwest.h"
#include "progression/quests/qwest_profile.h"
#include "progression/quests/qwest_timer_manager.h"

namespace game {

METHODS(QwestUIRecord, {"RecordClick", &QwestUIRecord::RecordClick}, {"CancelQwest", &QwestUIRecord::CancelQwest});
METHODS(QwestArrowToggle, {"Toggle", &QwestArrowToggle::Toggle});

namespace {

// The texts of the list's lines in the build's language.
void SwapTexts(GameObject* line) {
    // The search starts at the root of the hierarchy, so one call reaches every text under it,
    // inactive ones included, and not just the line's own.
    Transform* root = line->transform()->root();
    for (Text* text : root->gameObject()->GetComponentsInChildren<Text>(true)) {
        Debug::Log(text->gameObject()->name + "===" + text->text);
        if (text->text == "Quests") text->text = "任务";
        else if (text->text == "You don't have quests") text->text = "你没有任务";
    }
}

} // namespace

void QwestUIRecord::RecordClick() {
    GameEventManager* events = GameEventManager::TryInstance();
    if (!Qwest || !events || events->MassacreTaskActive) return;
    events->MarkedQwest = Qwest;
    events->RefreshQwestArrow();
}

void QwestUIRecord::CancelQwest() {
    if (!Qwest) return;
    // The local copy keeps the quest alive through both calls, even if the line's own pointer is
    // cleared in between.
    std::shared_ptr<game::Qwest> quest = Qwest;
    // The timer goes first, so it has dropped its raw pointer to the quest before the quest fails.
    if (QwestTimerManager* timer = QwestTimerManager::TryInstance()) timer->QwestCanceled(quest.get());
    if (GameEventManager* events = GameEventManager::TryInstance()) events->QwestFailed(quest.get());
}

void QwestPanelManager::OnPanelOpen() {
    if (!GameEventManager::TryInstance()) return;
    ReloadRecords();
}

void QwestPanelManager::ReloadRecords() {
    GameEventManager* events = GameEventManager::TryInstance();
    if (!events) return;
    for (const Ref<QwestUIRecord>& record : Records) {
        QwestUIRecord* line = record.get();
        if (!line) continue;
        line->gameObject()->SetActive(false);
        SwapTexts(line->gameObject());
        line->Qwest = nullptr;
    }
    // More active quests than lines: the first ones are listed.
    const std::vector<std::shared_ptr<Qwest>> active = events->ActiveQwests;
    for (std::size_t k = 1; k <= active.size() && k < Records.size(); ++k) {
        QwestUIRecord* line = Records[k].get();
        if (!line) continue;
        line->gameObject()->SetActive(true);
        line->Qwest = active[k - 1];
        Transform* t = line->transform();
        if (t->childCount() > 0)
            if (Text* text = t->GetChild(0)->GetComponent<Text>()) text->text = active[k - 1]->GetQwestStatus();
    }
    if (!Records.empty())
        if (QwestUIRecord* none = Records[0].get()) none->gameObject()->SetActive(active.empty());
    ReviewRecords();
}

void QwestPanelManager::ReviewRecords() {
    GameEventManager* events = GameEventManager::TryInstance();
    for (const Ref<QwestUIRecord>& record : Records) {
        QwestUIRecord* line = record.get();
        if (!line || !line->Qwest) continue;
        if (Image* image = line->GetComponent<Image>())
            image->sprite = events && events->MarkedQwest == line->Qwest ? markSprite : defaultSprite;
    }
}

void QwestArrowToggle::Toggle(bool isChecked) {
    QwestProfile::set_QwestArrow(isChecked);
    if (GameEventManager* events = GameEventManager::TryInstance()) events->RefreshQwestArrow();
}

} // namespace game
