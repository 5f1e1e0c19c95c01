#pragma once
// One step of a quest. Here: its links and the start and finish a quest calls.
#include <memory>
#include <string>

namespace game {

class Qwest;

class BaseTask {
public:
    virtual ~BaseTask() = default;

    std::string TaskText;
    std::shared_ptr<BaseTask> NextTask;   // none: the quest completes after this task
    std::weak_ptr<BaseTask> PrevTask;

    // The quest this task belongs to.
    void Init(Qwest* qwest) { CurrentQwest = qwest; }
    virtual void TaskStart() { started = true; }
    virtual void Finished() { started = false; }

    bool IsStarted() const { return started; }

protected:
    Qwest* CurrentQwest = nullptr;   // the quest owns its tasks and outlives them
    bool started = false;
};

} // namespace game
