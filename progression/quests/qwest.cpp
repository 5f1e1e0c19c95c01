/*
 * Runs a quest as a walk along its tasks. Init readies the tasks and starts the first; later moves
 * go through MoveToTask, which finishes the task being left before it starts the next. A move to
 * no task leads to Complete, which pays the reward and reports to the event manager, while Abandon
 * stops without either. The shared state is currentTask: while it is empty, a late move does
 * nothing.
 */
#include "progression/quests/qwest.h"

#include "progression/dialogs/dialog_manager.h"
#include "progression/events/game_event_manager.h"
#include "progression/quests/qwest_complete_panel.h"
#include "progression/quests/qwest_timer_manager.h"
#include "ui/hud/in_game_log_manager.h"

namespace game {

namespace {

void LogMessage(MessageType type, const std::string& text) {
    if (InGameLogManager::InstanceExist()) InGameLogManager::Instance().RegisterNewMessage(type, text);
}

} // namespace

Qwest::Qwest(std::vector<std::shared_ptr<BaseTask>> tasks) : TasksList(std::move(tasks)) {
    if (!TasksList.empty()) currentTask = TasksList.front();
}

void Qwest::StartSelectedDialog(const std::string& dialog) {
    // The size is in bytes and must exceed the limit: with a limit of 2, two bytes are skipped and
    // three are played.
    if (static_cast<int>(dialog.size()) <= MinCharDialogLength) return;
    DialogManager* dialogs = DialogManager::TryInstance();
    if (!dialogs) {
        // The quest goes on without its lines rather than stopping where it stands.
        Debug::LogWarning("Qwest: no dialogue manager; a dialogue of " + std::to_string(dialog.size()) +
                          " characters is not played");
        return;
    }
    dialogs->StartDialog(dialog);
}

std::string Qwest::GetQwestStatus() const {
    return QwestTitle + ": " + (currentTask ? currentTask->TaskStatus() : std::string());
}

std::shared_ptr<BaseTask> Qwest::SharedTask(BaseTask* task) const {
    if (!task) return nullptr;
    for (const auto& candidate : TasksList)
        if (candidate.get() == task) return candidate;
    // A next task may be linked without standing in TasksList, so the link is tried too. The null
    // returned below makes MoveToTask complete the quest.
    if (currentTask && currentTask->NextTask.get() == task) return currentTask->NextTask;
    Debug::LogWarning("Qwest \"" + Name + "\": a move to a task of another quest is taken as the quest's end");
    return nullptr;
}

void Qwest::Init() {
    completed = false;
    StartSelectedDialog(StartDialog);
    for (auto& task : TasksList)
        if (task) task->Init(this);
    // The countdown starts before the first task does, because a task that moves on at once can
    // reach Complete, which has to find the timer running to end it.
    if (IsTimeQwest())
        if (QwestTimerManager* timer = QwestTimerManager::TryInstance()) timer->StartCountdown(TimerValue, this);
    LogMessage(MessageType::QuestStart, QwestTitle);
    currentTask = TasksList.empty() ? nullptr : TasksList.front();
    if (currentTask) {
        ++moveDepth;
        currentTask->TaskStart();
        --moveDepth;
    } else {
        Complete();
    }
}

void Qwest::MoveToTask(BaseTask* task) { MoveToTask(SharedTask(task)); }

void Qwest::MoveToTask(std::shared_ptr<BaseTask> task) {
    // A quest that has completed (or was never started) has no task to leave: an event that
    // reaches it late changes nothing and pays nothing.
    if (!currentTask) return;
    // Moving the pointer out empties currentTask, so a move requested from inside Finished returns
    // at the check above. The local keeps the task alive until its Finished has returned.
    std::shared_ptr<BaseTask> leaving = std::move(currentTask);
    leaving->Finished();
    currentTask = std::move(task);
    if (!currentTask) {
        Complete();
        return;
    }
    if (IsTimeQwest() && currentTask->AdditionalTimer > 0.0f) {
        if (QwestTimerManager* timer = QwestTimerManager::TryInstance()) timer->AddAdditionalTime(currentTask->AdditionalTimer);
        LogMessage(MessageType::AddQuestTime, std::to_string(static_cast<int>(currentTask->AdditionalTimer)));
    }
    // TaskStart may itself move the quest on and replace currentTask; this copy keeps the starting
    // task alive until its call returns.
    std::shared_ptr<BaseTask> starting = currentTask;
    starting->TaskStart();
    if (GameEventManager* events = GameEventManager::TryInstance()) events->RefreshQwestArrow();
}

void Qwest::Abandon() {
    std::shared_ptr<BaseTask> leaving = std::move(currentTask);
    if (leaving) leaving->Finished();
}

void Qwest::Complete() {
    if (completed) return;
    // Set before the reward is paid, so a call that comes back here during the steps below pays
    // nothing twice.
    completed = true;
    currentTask = nullptr;
    StartSelectedDialog(EndDialog);
    LogMessage(MessageType::QuestFinished, QwestTitle);
    if (IsTimeQwest())
        if (QwestTimerManager* timer = QwestTimerManager::TryInstance(); timer && timer->currentQwest == this) timer->EndCountdown();
    Rewards.GiveReward();
    if (ShowQwestCompletePanel)
        if (QwestCompletePanel* panel = QwestCompletePanel::TryInstance()) panel->ShowCompletedQwestInfo("任务完成", Rewards);
    if (GameEventManager* events = GameEventManager::TryInstance()) events->QwestResolved(this);
}

} // namespace game
