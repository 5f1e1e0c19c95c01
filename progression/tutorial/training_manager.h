#pragma once
// The tutorial: a queue of hints. Hints of the start set are queued a set time into the game;
// any watched hint is queued when its widget becomes active. The first hint of the queue is
// shown when no other is up and TimeBetweenTrainings seconds have passed since the last one
// ended (or its widget appeared); a hint whose name is completed is never shown again, and
// the completed names are saved ("CompletedTrainingsArray"). The player can switch the whole
// tutorial off ("SkipTraining").
#include <map>
#include <string>
#include <vector>

#include "core/game.h"
#include "progression/tutorial/training_base.h"

namespace game {


class TrainingManager : public Behaviour {
    COMPONENT(TrainingManager)
public:
    // The saved array of the names of completed hints.
    static constexpr const char* CompletedTrainingsArrayName = "CompletedTrainingsArray";

    // editor values
    std::vector<Ref<TrainingBase>> StartTrainings;      // queued after TimeToStartTrainings
    std::vector<Ref<TrainingBase>> OnActiveTrainings;   // queued when their widget becomes active
    float TimeToStartTrainings = 1.0f;                  // seconds of game time
    float TimeBetweenTrainings = 3.0f;                  // seconds
    Ref<GameObject> TrainingPanel;                      // the blocker panel with the message
    Ref<platform::Text> MessageText;
    Ref<platform::Text> ToContinueMessageText;
    std::vector<Ref<RectTransform>> Pointers;           // the frames; the first one's image is the pointer
    Ref<GameObject> RootCanvas;                         // not read
    Ref<RectTransform> EmptyHelper;                     // a spare rect for copying layouts

    // Raised with the number of completed hints when the player skips the tutorial.
    static inline Event<int> SkipTrainingEvent;

    // The stored instance, or none.
    static TrainingManager* Instance() { return instance_.get(); }

    // lifecycle
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Shows a hint (see the class comment); a hint whose widget is inactive or that is
    // completed leaves the queue instead.
    void StartTraining(TrainingBase* training);
    // The end of the current hint: saved as completed, out of the queue, panel off.
    void TrainingEnd();
    // Queues a hint once; nothing while the tutorial is off.
    void AddTrainingInQueue(TrainingBase* training);
    // Watches a widget for its hint (a tracker on the object).
    void WatchedAtObject(GameObject* object, TrainingBase* training);
    void InitOffSceneTraining(TrainingBase* training);
    void TrackedObjectActivated(TrainingObjectTracker* tracker);
    void TrackedObjectDestroyed(TrainingObjectTracker* tracker);

    // buttons
    void ClickOnBlockerPanel();
    void CompleteThisTraining();
    void SkipTraining();
    void SetTrainingStatus(bool activate) { trainingSkipped = !activate; }

    int CompleteTrainingsCount() const { return static_cast<int>(completedTrainings.size()); }
    static void ClearCompletedTrainingsInfo();
    static void ClearLocalCompletedTrainingsInfo() { completedTrainings.clear(); }
    static const std::vector<std::string>& CompletedTrainings() { return completedTrainings; }

    TrainingBase* CurrentTraining() const { return currentTraining.get(); }
    const std::vector<Ref<TrainingBase>>& Queue() const { return trainingsQueue; }
    bool Skipped() const { return trainingSkipped; }

private:
    Routine StartTrainingsLater();
    void RemoveFromQueue(TrainingBase* training);
    void PlacePointers(RectTransform& widget, float scaling);

    std::vector<Ref<TrainingBase>> trainingsQueue;
    std::map<int, std::pair<Ref<GameObject>, Ref<TrainingBase>>> trackedObjects;   // by the widget's instance id
    Ref<TrainingBase> currentTraining;
    Ref<Image> pointerImage;
    // When the last hint ended (or a watched widget appeared), in seconds of unscaled time:
    // the pause between hints is measured as time elapsed, paused or not.
    float lastTrainingEndTime = 0.0f;
    bool trainingSkipped = false;
    static inline Ref<TrainingManager> instance_;
    static inline std::vector<std::string> completedTrainings;
};

// The settings toggle that switches the tutorial on and off.
class TrainingToggle : public Behaviour {
    COMPONENT(TrainingToggle)
public:
    void Awake() override;
    void OnEnable() override;
    // Called by the toggle: on keeps the tutorial and forgets every completed hint.
    void ToggleAction(bool isChecked);

private:
    Ref<Toggle> toggle;
};

} // namespace game
