#pragma once
// The tutorial's hints. A hint points at one widget of the on-screen controls with a frame
// and a message. A plain hint pauses the game until the player taps; an input hint lets the
// game run until the player has used the named controls long enough. A hint is shown by the
// TrainingManager and, once ended, never again.
#include <string>
#include <vector>

#include "core/game.h"

namespace game {

class TrainingBase : public Behaviour {
    COMPONENT(TrainingBase)
public:
    // editor values
    std::string TrainingName;            // unique; saved when completed
    Ref<RectTransform> ObjectForActive;  // the widget pointed at
    std::string ObjectDescription;       // the message
    float AdditionalPointerScalling = 0.0f;

    virtual std::string GetContinueMessage() const { return "Tap anywhere to continue."; }
    // Pauses the game, unless it is paused already.
    virtual void StartTraining();
    // Resumes the game when this hint paused it, then ends the hint.
    virtual void EndTraining();
    // A tap on the blocker panel ends the hint.
    virtual void ClickOnPanel() { EndTraining(); }

    bool PausedTheGame() const { return timeWasFreezed; }

private:
    bool timeWasFreezed = false;
};

// A hint that ends once every named axis or button has been used for its hold time.
class TrainingInput : public TrainingBase {
    COMPONENT(TrainingInput)
public:
    struct TestAxis {
        std::string AxisName;
        float HoldTime = 2.0f;
        bool CanBeNegative = false;
        bool IsButton = false;
        float CurrentHoldTime = 0.0f;
        bool TestComplete = false;
    };

    // editor values
    std::vector<TestAxis> TestableAxis;

    std::string GetContinueMessage() const override { return "Try it yourself to continue"; }
    void StartTraining() override {}
    void ClickOnPanel() override {}
    // Resets every axis, then ends the hint.
    void EndTraining() override;
    void Update() override;
};

// A hint whose widget belongs to a panel outside the tutorial's start set: when it starts,
// the manager watches its widget, and half a second of real time later the widget, when
// active, counts as just enabled (which queues the hint).
class TrainingOffSceneObject : public TrainingBase {
    COMPONENT(TrainingOffSceneObject)
public:
    void Start() override;

private:
    Routine WatchLater();
};

// Added at run time to a watched widget: reports its enabling and its destruction.
class TrainingObjectTracker : public Behaviour {
    COMPONENT(TrainingObjectTracker)
public:
    void OnEnable() override;
    void OnDestroy() override;
};

} // namespace game
