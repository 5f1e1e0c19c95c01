#include "progression/quests/qwest.h"

#include "core/game.h"

namespace game {

void Qwest::Init() {
    completed = false;
    for (auto& task : TasksList)
        if (task) task->Init(this);
    currentTask = TasksList.empty() ? nullptr : TasksList.front();
    if (currentTask) currentTask->TaskStart();
}

void Qwest::MoveToTask(std::shared_ptr<BaseTask> task) {
    if (currentTask) currentTask->Finished();
    currentTask = std::move(task);
    if (currentTask) {
        currentTask->TaskStart();
        return;
    }
    completed = true;
    Debug::Log("Qwest \"" + QwestTitle + "\" completed");
}

} // namespace game
