#pragma once
#include <vector>

#include "core/game.h"

namespace game {

class GameEventListener;

// An event channel held as a data asset: listeners register while enabled and are called
// when the event is raised (by controls bound in the editor).
class GameEvent : public ScriptableObject {
public:
    std::vector<Ref<GameEventListener>> eventListeners;

    // Adds the listener unless it is already listed.
    void RegisterListener(GameEventListener* listener);
    // Removes the listener if it is listed.
    void UnregisterListener(GameEventListener* listener);
    // Calls every listener's response, the last registered first. The listeners are read
    // before the first call, so a response that unregisters listeners (itself or others)
    // does not disturb this raise.
    void Raise();
};

} // namespace game
