#pragma once
// A quest read from the quest list: a chain of tasks with a title, a reward, an optional
// countdown, start and end dialogues, a start point in the city and a place in the quest tree.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "progression/quests/base_task.h"
#include "progression/quests/universal_reward.h"

namespace game {

class Qwest {
public:
    static constexpr int MinCharDialogLength = 2;

    Qwest() = default;
    explicit Qwest(std::vector<std::shared_ptr<BaseTask>> tasks);

    std::string Name;
    std::string QwestTitle;
    UniversalReward Rewards;
    bool ShowQwestCompletePanel = false;
    float TimerValue = 0.0f;          // above 0: a timed quest
    bool RepeatableQuest = false;
    std::int32_t MMMarkId = -1;
    Ref<GameObject> MarkForMiniMap;   // child MMMarkId of the manager's mark list, found once
    std::vector<std::shared_ptr<BaseTask>> TasksList;
    std::weak_ptr<Qwest> ParentQwest;
    std::vector<std::shared_ptr<Qwest>> QwestTree;
    Vector3 StartPosition;
    float AdditionalStartPointRadius = 0.0f;
    std::string StartDialog;
    std::string EndDialog;

    bool IsTimeQwest() const { return TimerValue > 0.0f; }

    // Starts the quest at its first task (a quest without tasks completes at once).
    void Init();
    // Finishes the current task and starts `task`; no task completes the quest.
    void MoveToTask(std::shared_ptr<BaseTask> task);
    void MoveToTask(BaseTask* task);
    // Finishes the current task without completing the quest (it failed or was cancelled).
    void Abandon();
    BaseTask* GetCurrentTask() const { return currentTask.get(); }
    Transform* GetQwestTarget() const { return currentTask ? currentTask->TaskTarget() : nullptr; }
    // The title, ": " and the current task's status.
    std::string GetQwestStatus() const;
    // Plays a dialogue text longer than MinCharDialogLength.
    static void StartSelectedDialog(const std::string& dialog);

    // Completed in this run (until it is started again).
    bool IsCompleted() const { return completed; }

private:
    std::shared_ptr<BaseTask> SharedTask(BaseTask* task) const;
    void Complete();

    std::shared_ptr<BaseTask> currentTask;
    bool completed = false;
    int moveDepth = 0;
};

} // namespace game
