#pragma once
// A quest read from the quest list. Here: its tasks and the move from one task to another.
#include <memory>
#include <string>
#include <vector>

#include "progression/quests/base_task.h"

namespace game {

class Qwest {
public:
    std::string Name;
    std::string QwestTitle;
    std::vector<std::shared_ptr<BaseTask>> TasksList;

    // Starts the quest at its first task.
    void Init();
    // Finishes the current task and starts `task`; without a task the quest is complete.
    void MoveToTask(std::shared_ptr<BaseTask> task);
    BaseTask* GetCurrentTask() const { return currentTask.get(); }
    bool IsCompleted() const { return completed; }

private:
    std::shared_ptr<BaseTask> currentTask;
    bool completed = false;
};

} // namespace game
