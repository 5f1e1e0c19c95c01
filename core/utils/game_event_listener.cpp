/*
 * Joins its event's list on enable, leaves it on disable, and passes each raise to Response.
 */
#include "core/utils/game_event_listener.h"

namespace game {

void GameEventListener::OnEnable() {
    if (Event) Event->RegisterListener(this);
}

void GameEventListener::OnDisable() {
    if (Event) Event->UnregisterListener(this);
}

void GameEventListener::OnEventRaised() { Response.Invoke(); }

} // namespace game
