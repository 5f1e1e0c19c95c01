#pragma once
// One-shot callbacks run just before a pooled object is given back.
#include <unordered_map>
#include <vector>

#include "core/game.h"

namespace game {

class PoolEventProcessor {
public:
    // Takes the pooled object; compares equal for the same target and method.
    using PoolEvent = Delegate<void(GameObject* poolingObject)>;

    // Appends the callback to the object's list unless an equal one is already in it.
    void AddBeforeReturnToPoolEvent(GameObject* gameObject, PoolEvent poolEvent);
    // Runs the object's callbacks from the last registered to the first, skipping empty ones;
    // a callback that fails is logged as an error and the rest still run. Then the list is
    // cleared (callbacks registered meanwhile included): each registration fires at most once.
    // When a callback destroys the object at once, the remaining ones still run and get none.
    void InvokeBeforeReturnToPoolEvents(GameObject* gameObject);

    int CountFor(const GameObject* gameObject) const;

private:
    std::unordered_map<int, std::vector<PoolEvent>> events_;
};

} // namespace game
