#pragma once
// One step of a quest. A task hears of the game only through the game-event router, which calls
// the event hooks of the current task of each active quest; a task class decides what success
// (the quest moves to `NextTask`) and what a setback (back to `PrevTask`) is. A move to no task
// completes the quest.
#include <memory>
#include <string>

#include "core/game.h"
#include "progression/events/i_event.h"

namespace game {

class Qwest;

class BaseTask : public IEvent {
public:
    BaseTask() = default;
    BaseTask(const BaseTask&) = delete;
    BaseTask& operator=(const BaseTask&) = delete;
    ~BaseTask() override = default;

    std::string TaskText;
    std::shared_ptr<BaseTask> NextTask;   // none: success completes the quest
    std::weak_ptr<BaseTask> PrevTask;     // none: a setback completes the quest too
    float AdditionalTimer = 0.0f;         // seconds added to a running countdown at start
    std::string DialogData;               // played when the task starts
    std::string EndDialogData;            // played when the task finishes

    // The name of the task's class as the quest list writes it.
    virtual const char* ClassName() const { return "BaseTask"; }

    // Plays the start dialogue and raises the manager's task-start notification.
    virtual void TaskStart();
    // Remembers the quest; called for every task when its quest starts.
    virtual void Init(Qwest* qwest) { CurrentQwest = qwest; }
    // Plays the end dialogue; the target becomes none.
    virtual void Finished();
    // The line of the quest list.
    virtual std::string TaskStatus() const { return TaskText; }
    // What the quest marks point at, or none.
    virtual Transform* TaskTarget() const { return Target.get(); }

    // Plays a dialogue text longer than 2 characters.
    static void StartDialog(const std::string& dialog);

    bool IsStarted() const { return started; }
    Qwest* GetQwest() const { return CurrentQwest; }

protected:
    // Moves the quest to the task's next or previous task.
    void Next();
    void Back();

    Ref<Transform> Target;
    Qwest* CurrentQwest = nullptr;   // the quest owns its tasks and outlives them
    bool started = false;
};

} // namespace game
