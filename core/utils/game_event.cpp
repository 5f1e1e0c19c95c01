/*
 * Keeps a duplicate-free list of listeners and calls them from a copy, newest first.
 */
#include "core/utils/game_event.h"

#include <algorithm>

#include "core/utils/game_event_listener.h"

namespace game {

void GameEvent::RegisterListener(GameEventListener* listener) {
    if (!listener) return;
    Ref<GameEventListener> ref(listener);
    if (std::find(eventListeners.begin(), eventListeners.end(), ref) == eventListeners.end())
        eventListeners.push_back(ref);
}

void GameEvent::UnregisterListener(GameEventListener* listener) {
    Ref<GameEventListener> ref(listener);
    auto it = std::find(eventListeners.begin(), eventListeners.end(), ref);
    if (it != eventListeners.end()) eventListeners.erase(it);
}

void GameEvent::Raise() {
    // A listener registered by a response waits for the next raise; one unregistered before its
    // turn but still alive is called in this raise all the same.
    const auto listeners = eventListeners;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
        if (GameEventListener* listener = it->get()) listener->OnEventRaised();
}

} // namespace game
