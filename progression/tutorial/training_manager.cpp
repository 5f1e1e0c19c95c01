/*
 * Decides which tutorial hint is shown and when. Hints enter a queue from the start list or when a
 * watched widget is enabled; Update takes the front one once no hint is showing and the gap since
 * the last has passed. StartTraining fills the panel and frames the widget, and the hint later
 * calls back into TrainingEnd, which saves its name and frees the slot. Widgets are tied to hints
 * by the instance ID of their object, and completed hints are recognised by TrainingName.
 */
#include "progression/tutorial/training_manager.h"

#include <cmath>
#include <string>

#include "core/saved_data/base_profile.h"
#include "platform/frame/reset_hooks.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "progression/tutorial/training_base.h"
#include "ui/menus/back_button.h"

namespace game {

METHODS(TrainingManager, {"ClickOnBlockerPanel", &TrainingManager::ClickOnBlockerPanel},
        {"CompleteThisTraining", &TrainingManager::CompleteThisTraining}, {"SkipTraining", &TrainingManager::SkipTraining});
METHODS(TrainingToggle, {"ToggleAction", &TrainingToggle::ToggleAction});

namespace {
// The completed names are kept for the whole run of the program, as a new process starts.
const ResetHook forgetCompleted([] {
    // These are static and outlive any one manager, so they are cleared by hand on a reset.
    TrainingManager::ClearLocalCompletedTrainingsInfo();
    TrainingManager::SkipTrainingEvent.Clear();
});
} // namespace

// Clears the saved names only; the list in memory that StartTraining checks is separate.
void TrainingManager::ClearCompletedTrainingsInfo() { BaseProfile::ClearArray<std::string>(CompletedTrainingsArrayName); }

// ---- lifecycle ----

void TrainingManager::Awake() {
    // The manager that woke last becomes the instance.
    instance_ = this;
    // The first frame's Image doubles as the picture of the widget in StartTraining.
    if (!Pointers.empty() && Pointers.front()) pointerImage = Pointers.front()->GetComponent<Image>();
    trainingSkipped = BaseProfile::SkipTraining();
    if (std::optional<std::vector<std::string>> saved = BaseProfile::ResolveArray<std::string>(CompletedTrainingsArrayName))
        completedTrainings = *saved;
}

void TrainingManager::Start() { StartCoroutine(StartTrainingsLater()); }

Routine TrainingManager::StartTrainingsLater() {
    co_await WaitForSeconds(TimeToStartTrainings);
    for (const Ref<TrainingBase>& training : StartTrainings) {
        if (!training) continue;
        // Start hints are queued in list order without waiting for their widgets to be enabled;
        // watching them as well takes them off the queue if the widget is destroyed.
        AddTrainingInQueue(training.get());
        if (training->ObjectForActive) WatchedAtObject(training->ObjectForActive->gameObject(), training.get());
    }
    // These are only watched, so each waits for the next time its widget is enabled.
    for (const Ref<TrainingBase>& training : OnActiveTrainings)
        if (training && training->ObjectForActive) WatchedAtObject(training->ObjectForActive->gameObject(), training.get());
}

void TrainingManager::OnDestroy() {
    // A newer manager may have registered already and must stay.
    if (instance_.get() == this) instance_ = nullptr;
}

void TrainingManager::Update() {
    if (trainingSkipped || trainingsQueue.empty() || currentTraining) return;
    // Unscaled time, so the gap does not depend on the game's time scale.
    if (std::fabs(Time::unscaledTime - lastTrainingEndTime) < TimeBetweenTrainings) return;
    // The hint stays at the front while it is shown; TrainingEnd or a refusal in StartTraining
    // removes it.
    StartTraining(trainingsQueue.front().get());
}

// ---- the queue ----

void TrainingManager::RemoveFromQueue(TrainingBase* training) {
    // Entries whose hint no longer exists are dropped along the way.
    std::erase_if(trainingsQueue, [training](const Ref<TrainingBase>& t) { return !t || t.get() == training; });
}

void TrainingManager::AddTrainingInQueue(TrainingBase* training) {
    if (!training || trainingSkipped) return;
    // A hint queued twice keeps its first place.
    for (const Ref<TrainingBase>& queued : trainingsQueue)
        if (queued.get() == training) return;
    trainingsQueue.emplace_back(training);
}

void TrainingManager::WatchedAtObject(GameObject* object, TrainingBase* training) {
    if (!object || !training) return;
    // The first hint registered for a widget keeps it; a later one for the same object is ignored.
    if (trackedObjects.count(object->GetInstanceID())) return;
    // The tracker reports its own enabling as it is added, before the record exists: that
    // first report queues nothing.
    if (!object->GetComponent<TrainingObjectTracker>()) object->AddComponent<TrainingObjectTracker>();
    trackedObjects[object->GetInstanceID()] = {Ref<GameObject>(object), Ref<TrainingBase>(training)};
}

void TrainingManager::InitOffSceneTraining(TrainingBase* training) {
    if (training && training->ObjectForActive) WatchedAtObject(training->ObjectForActive->gameObject(), training);
}

void TrainingManager::TrackedObjectActivated(TrainingObjectTracker* tracker) {
    if (trainingSkipped || !tracker) return;
    auto it = trackedObjects.find(tracker->gameObject()->GetInstanceID());
    if (it == trackedObjects.end() || !it->second.second) return;
    // Restarts the gap so that the hint does not appear at once: with a gap of 2 s, a widget
    // enabled at 11.5 s gets its hint no earlier than 13.5 s.
    lastTrainingEndTime = Time::unscaledTime;
    AddTrainingInQueue(it->second.second.get());
}

void TrainingManager::TrackedObjectDestroyed(TrainingObjectTracker* tracker) {
    if (!tracker) return;
    auto it = trackedObjects.find(tracker->gameObject()->GetInstanceID());
    if (it == trackedObjects.end()) return;
    // Done before the erase, which invalidates `it` and the hint reference it holds.
    RemoveFromQueue(it->second.second.get());
    trackedObjects.erase(it);
}

// ---- showing and ending ----

void TrainingManager::StartTraining(TrainingBase* training) {
    if (trainingSkipped || !training) return;
    RectTransform* widget = training->ObjectForActive.get();
    const bool completed = std::find(completedTrainings.begin(), completedTrainings.end(), training->TrainingName) !=
                           completedTrainings.end();
    // A hint that cannot be shown leaves the queue so that the next gets its turn. If its widget
    // was only hidden, the tracker queues it again when the widget is enabled.
    if (!widget || !widget->gameObject()->activeInHierarchy() || completed) {
        RemoveFromQueue(training);
        return;
    }
    // Holds Update back from starting another hint until TrainingEnd clears it.
    currentTraining = training;
    if (GameObject* panel = TrainingPanel.get()) panel->SetActive(true);
    training->gameObject()->SetActive(true);
    if (platform::Text* message = MessageText.get()) message->text = training->ObjectDescription;
    if (platform::Text* next = ToContinueMessageText.get()) next->text = training->GetContinueMessage();
    PlacePointers(*widget, training->AdditionalPointerScalling);
    if (Image* pointer = pointerImage.get()) {
        if (Image* image = widget->GetComponent<Image>()) {
            pointer->sprite = image->sprite;
            pointer->preserveAspect = image->preserveAspect;
            pointer->type = image->type;
        } else {
            // Without an Image on the widget, the sprite of the previous hint has to be removed.
            pointer->sprite = nullptr;
            pointer->preserveAspect = true;
            pointer->type = Image::Type::Simple;
        }
    }
    Debug::Log("Tutorial: " + training->TrainingName + ": " + training->ObjectDescription + " (" +
               training->GetContinueMessage() + ")");
    // Comes after the panel is filled and the frames are placed, since a plain hint pauses the
    // game here.
    training->StartTraining();
    BackButton::ChangeBackButtonsStatus(false);
}

// Frames and widget can have different parents, so their layout values cannot be copied directly;
// the helper converts them by being moved from one parent to the other.
void TrainingManager::PlacePointers(RectTransform& widget, float scaling) {
    RectTransform* helper = EmptyHelper.get();
    if (!helper) return;
    // The widget's layout, held in the helper under the widget's own parent...
    helper->SetParent(widget.parent(), true);
    // Moving under a new parent while keeping the place on screen can change the scale, so it is
    // set back to one.
    helper->set_localScale(Vector3::one);
    helper->set_anchorMin(widget.anchorMin());
    helper->set_anchorMax(widget.anchorMax());
    helper->set_anchoredPosition(widget.anchoredPosition());
    helper->set_sizeDelta(widget.sizeDelta());
    helper->set_pivot(widget.pivot());
    // ...then carried under each frame's parent, keeping its place on screen.
    for (const Ref<RectTransform>& pointer : Pointers) {
        RectTransform* frame = pointer.get();
        if (!frame) continue;
        helper->SetParent(frame->parent(), true);
        frame->set_anchorMin(helper->anchorMin());
        frame->set_anchorMax(helper->anchorMax());
        frame->set_anchoredPosition(helper->anchoredPosition());
        frame->set_pivot(helper->pivot());
        // A scaling of 0.25 turns a sizeDelta of 200 x 80 into 250 x 100; 0 keeps the widget's
        // own.
        frame->set_sizeDelta(helper->sizeDelta() * (1.0f + scaling));
    }
}

void TrainingManager::TrainingEnd() {
    TrainingBase* training = currentTraining.get();
    // Ending a hint while none is showing saves nothing and leaves the panel alone.
    if (!training) return;
    BaseProfile::StoreLastElementOfArray<std::string>(training->TrainingName, CompletedTrainingsArrayName);
    // StartTraining checks this list, so the hint is refused from now on without reading the
    // profile again.
    completedTrainings.push_back(training->TrainingName);
    RemoveFromQueue(training);
    training->gameObject()->SetActive(false);
    currentTraining = nullptr;
    if (GameObject* panel = TrainingPanel.get()) panel->SetActive(false);
    // The gap before the next hint is counted from here.
    lastTrainingEndTime = Time::unscaledTime;
    BackButton::ChangeBackButtonsStatus(true);
    Debug::Log("Tutorial: " + training->TrainingName + " done");
}

// ---- buttons ----

void TrainingManager::ClickOnBlockerPanel() {
    // The hint decides what a tap means: a plain one ends, an input one ignores it.
    if (TrainingBase* training = currentTraining.get()) training->ClickOnPanel();
}

void TrainingManager::CompleteThisTraining() {
    // Goes past ClickOnPanel, so an input hint can be ended this way too.
    if (TrainingBase* training = currentTraining.get()) training->EndTraining();
}

void TrainingManager::SkipTraining() {
    // Set first, so that nothing can be queued or started while the current hint ends.
    trainingSkipped = true;
    BaseProfile::set_SkipTraining(true);
    // Ending it the normal way lifts its pause, hides the panel and turns the back buttons on
    // again. It is saved as completed, while the hints still waiting are dropped without being
    // saved.
    if (TrainingBase* training = currentTraining.get()) training->EndTraining();
    trainingsQueue.clear();
    if (SkipTrainingEvent.Count() > 0) SkipTrainingEvent.Invoke(CompleteTrainingsCount());
    Debug::Log("Tutorial: skipped");
}

// ---- the settings toggle ----

void TrainingToggle::Awake() { toggle = GetComponent<Toggle>(); }

// The profile stores whether hints are skipped and the toggle shows whether they are on, hence the
// negation.
void TrainingToggle::OnEnable() {
    // Set silently: a listener told of it would forget every completed hint.
    if (Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(!BaseProfile::SkipTraining());
}

void TrainingToggle::ToggleAction(bool isChecked) {
    BaseProfile::set_SkipTraining(!isChecked);
    // Turning the hints on forgets the saved names, so completed hints can be shown again.
    if (isChecked) TrainingManager::ClearCompletedTrainingsInfo();
    if (TrainingManager* manager = TrainingManager::Instance()) {
        manager->SetTrainingStatus(isChecked);
        TrainingManager::ClearLocalCompletedTrainingsInfo();
    }
}

} // namespace game
