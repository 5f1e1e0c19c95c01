/*
 * Runs a single countdown in fixed steps. StartCountdown replaces whatever was running,
 * FixedUpdate takes time off and refreshes the text, and the first step that finds no time left
 * ends the countdown and fails the quest. The quest is a raw pointer, so it must outlive the
 * countdown or be released first through QwestCanceled or EndCountdown.
 */
#include "progression/quests/qwest_timer_manager.h"

#include <cmath>
#include <cstdio>

#include "progression/events/game_event_manager.h"
#include "progression/quests/qwest.h"
#include "ui/hud/in_game_log_manager.h"

namespace game {

QwestTimerManager& QwestTimerManager::Instance() {
    if (QwestTimerManager* timer = instance_.get()) return *timer;
    throw Failure("Qwest Timer Manager not found!");
}

void QwestTimerManager::Awake() { instance_ = this; }

void QwestTimerManager::OnDestroy() {
    // An older manager destroyed after a newer one woke leaves the newer one registered.
    if (instance_.get() == this) instance_ = nullptr;
}

void QwestTimerManager::StartCountdown(float timerValue, Qwest* qwest) {
    currentTimerValue = maxTimerValue = timerValue;
    countdown = true;
    currentQwest = qwest;
    // Forced because EndCountdown leaves the shown values at 0: a start below one second would
    // match them and keep the text blank.
    ShowTime(true);
    if (Text* text = TimerText.get()) text->gameObject()->SetActive(true);
}

void QwestTimerManager::EndCountdown() {
    countdown = false;
    if (Text* text = TimerText.get()) {
        text->text.clear();
        text->gameObject()->SetActive(false);
    }
    currentTimerValue = 0.0f;
    currentQwest = nullptr;
    displayedMin = displayedSec = 0.0f;
}

void QwestTimerManager::AddAdditionalTimeOfProcentMaxTime(float procent) {
    // The share is a fraction of the starting time: 0.25 of 120 seconds adds 30. Added time does
    // not raise the maximum.
    const float added = maxTimerValue * procent;
    currentTimerValue += added;
    if (InGameLogManager::InstanceExist())
        InGameLogManager::Instance().RegisterNewMessage(MessageType::AddQuestTime, std::to_string(static_cast<int>(added)));
}

void QwestTimerManager::QwestCanceled(Qwest* qwest) {
    if (qwest && qwest == currentQwest) EndCountdown();
}

void QwestTimerManager::FixedUpdate() {
    if (!countdown) return;
    if (currentTimerValue > 0.0f) {
        currentTimerValue -= Time::fixedDeltaTime;
        ShowTime(false);
        return;
    }
    // Copied because EndCountdown clears it. Ending first also means that a countdown started in
    // answer to the failure is kept.
    Qwest* quest = currentQwest;
    EndCountdown();
    if (GameEventManager* events = GameEventManager::TryInstance()) events->QwestFailed(quest);
}

void QwestTimerManager::ShowTime(bool force) {
    // Never below "00:00": the last step may overshoot.
    const float left = std::max(0.0f, currentTimerValue);
    const float minutes = std::floor(left / 60.0f);
    const float seconds = std::floor(std::fmod(left, 60.0f));
    if (!force && minutes == displayedMin && seconds == displayedSec) return;
    displayedMin = minutes;
    displayedSec = seconds;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", static_cast<int>(minutes), static_cast<int>(seconds));
    if (Text* text = TimerText.get()) text->text = buffer;
}

} // namespace game
