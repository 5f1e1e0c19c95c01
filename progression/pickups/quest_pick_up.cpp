/*
 * Reports a taken quest item with its task, already detached from the pick-up, before the base
 * class finishes the taking.
 */
#include "progression/pickups/quest_pick_up.h"

#include "progression/events/game_event_manager.h"

namespace game {

void QuestPickUp::TakePickUp() {
    BaseTask* task = RelatedTask;
    RelatedTask = nullptr;
    if (GameEventManager* events = GameEventManager::TryInstance())
        events->Event->PickedQwestItemEvent(Position(), PickupType, task);
    PickUp::TakePickUp();
}

} // namespace game
