#pragma once
// The countdown of the running timed quest: shown as "mm:ss", failing the quest when it runs
// out. The time never shows below "00:00".
#include <memory>

#include "core/game.h"

namespace game {

class Qwest;

class QwestTimerManager : public Behaviour {
    COMPONENT(QwestTimerManager)
public:
    // The manager that woke last; fails with "Qwest Timer Manager not found!" without one.
    static QwestTimerManager& Instance();
    static QwestTimerManager* TryInstance() { return instance_.get(); }

    // editor values
    Ref<Text> TimerText;

    // run-time state
    bool countdown = false;
    float currentTimerValue = 0.0f;
    float maxTimerValue = 0.0f;
    Qwest* currentQwest = nullptr;
    float displayedMin = 0.0f;
    float displayedSec = 0.0f;

    void StartCountdown(float timerValue, Qwest* qwest);
    void EndCountdown();
    void AddAdditionalTime(float value) { currentTimerValue += value; }
    // The rewarded time help: adds that share of the full time and logs it.
    void AddAdditionalTimeOfProcentMaxTime(float procent);
    // Ends the countdown when it belongs to that quest.
    void QwestCanceled(Qwest* qwest);

    // lifecycle
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    void ShowTime(bool force);
    static inline Ref<QwestTimerManager> instance_;
};

} // namespace game
