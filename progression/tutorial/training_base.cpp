/*
 * Runs the hints' own side of the tutorial: pausing, measuring input and reporting widgets. Each
 * way of ending a hint goes through EndTraining, whose base version undoes the hint's pause and
 * then tells the TrainingManager. Trackers and off-scene hints work the other way round, telling
 * the manager when a widget appears or goes.
 */
#include "progression/tutorial/training_base.h"

#include <cmath>

#include "camera_input/controls/controls.h"
#include "core/updates/gameplay_utils.h"
#include "platform/input/cross_platform_input_manager.h"
#include "progression/tutorial/training_manager.h"

namespace game {

// ---- plain hints ----

void TrainingBase::StartTraining() {
    // A pause made elsewhere leaves timeWasFreezed false, so EndTraining will not lift it.
    if (GameplayUtils::OnPause()) return;
    GameplayUtils::PauseGame();
    timeWasFreezed = true;
}

void TrainingBase::EndTraining() {
    if (timeWasFreezed) {
        GameplayUtils::ResumeGame();
        timeWasFreezed = false;
    }
    if (TrainingManager* manager = TrainingManager::Instance()) manager->TrainingEnd();
}

// ---- input hints ----

void TrainingInput::Update() {
    // With no axes `all` would stay true and the hint would end on its first update.
    if (TestableAxis.empty()) return;
    bool all = true;
    for (TestAxis& axis : TestableAxis) {
        if (axis.TestComplete) continue;
        bool used = false;
        if (axis.IsButton) {
            used = CrossPlatformInputManager::GetButton(axis.AxisName);
        } else {
            float value = Controls::GetAxis(axis.AxisName);
            if (axis.CanBeNegative) value = std::fabs(value);
            used = value > 0.0f;
        }
        if (used) {
            // Time adds up over separate uses and is not lost on release: 0.5 s and later 1.5 s
            // complete a HoldTime of 2.
            axis.CurrentHoldTime += Time::deltaTime;
            if (axis.CurrentHoldTime >= axis.HoldTime) axis.TestComplete = true;
        }
        all = all && axis.TestComplete;
    }
    if (all) EndTraining();
}

void TrainingInput::EndTraining() {
    // Cleared so that the axes start from zero if the hint runs again.
    for (TestAxis& axis : TestableAxis) {
        axis.CurrentHoldTime = 0.0f;
        axis.TestComplete = false;
    }
    TrainingBase::EndTraining();
}

// ---- hints on panels of their own ----

void TrainingOffSceneObject::Start() { StartCoroutine(WatchLater()); }

Routine TrainingOffSceneObject::WatchLater() {
    TrainingManager* manager = TrainingManager::Instance();
    if (!manager || !ObjectForActive) co_return;
    manager->WatchedAtObject(ObjectForActive->gameObject(), this);
    // Real time keeps running while another hint has the game paused.
    co_await WaitForSecondsRealtime(0.5f);
    // The widget may have been destroyed or hidden during the wait, so it is checked again.
    if (!ObjectForActive || !ObjectForActive->gameObject()->activeInHierarchy()) co_return;
    if (TrainingManager* later = TrainingManager::Instance())
        if (auto* tracker = ObjectForActive->GetComponent<TrainingObjectTracker>()) later->TrackedObjectActivated(tracker);
}

// ---- the widget's tracker ----

void TrainingObjectTracker::OnEnable() {
    if (TrainingManager* manager = TrainingManager::Instance()) manager->TrackedObjectActivated(this);
}

void TrainingObjectTracker::OnDestroy() {
    if (TrainingManager* manager = TrainingManager::Instance()) manager->TrackedObjectDestroyed(this);
}

} // namespace game
