/*
 * Holds the start, finish and move steps that task classes build on, leaving the actual change of
 * task to the quest's MoveToTask.
 */
#include "progression/quests/base_task.h"

#include "progression/dialogs/dialog_manager.h"
#include "progression/events/game_event_manager.h"
#include "progression/quests/qwest.h"

namespace game {

void BaseTask::TaskStart() {
    started = true;
    StartDialog(DialogData);
    if (GameEventManager* events = GameEventManager::TryInstance()) events->OnStartTaskEvent();
}

void BaseTask::Finished() {
    started = false;
    StartDialog(EndDialogData);
    Target = nullptr;
}

void BaseTask::StartDialog(const std::string& dialog) { Qwest::StartSelectedDialog(dialog); }

void BaseTask::Next() {
    if (CurrentQwest) CurrentQwest->MoveToTask(NextTask);
}

void BaseTask::Back() {
    // A PrevTask that has expired locks to null, the same as having none.
    if (CurrentQwest) CurrentQwest->MoveToTask(PrevTask.lock());
}

} // namespace game
