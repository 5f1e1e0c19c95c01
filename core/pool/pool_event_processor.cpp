#include "core/pool/pool_event_processor.h"

#include <algorithm>
#include <exception>

namespace game {

void PoolEventProcessor::AddBeforeReturnToPoolEvent(GameObject* gameObject, PoolEvent poolEvent) {
    if (gameObject == nullptr) return;
    std::vector<PoolEvent>& list = events_[gameObject->GetInstanceID()];
    if (std::find(list.begin(), list.end(), poolEvent) == list.end()) list.push_back(std::move(poolEvent));
}

void PoolEventProcessor::InvokeBeforeReturnToPoolEvents(GameObject* gameObject) {
    if (gameObject == nullptr) return;
    const int id = gameObject->GetInstanceID();
    auto found = events_.find(id);
    if (found == events_.end() || found->second.empty()) return;
    // The list is taken out, so that callbacks may register others (for any object) meanwhile.
    const std::vector<PoolEvent> list = std::move(found->second);
    found->second.clear();
    const Ref<GameObject> object(gameObject);
    for (std::size_t i = list.size(); i-- > 0;) {
        const PoolEvent& callback = list[i];
        if (!callback || callback.IsDead()) continue;
        try {
            // A callback may destroy the object at once: the ones after it still run, and are
            // handed none instead of the destroyed object.
            callback(object.get());
        } catch (const std::exception& e) {
            Debug::LogError(std::string(e.what()) + "\n");
        } catch (...) {
            Debug::LogError("unknown failure\n");
        }
    }
    events_.erase(id);
}

int PoolEventProcessor::CountFor(const GameObject* gameObject) const {
    if (gameObject == nullptr) return 0;
    auto found = events_.find(gameObject->GetInstanceID());
    return found == events_.end() ? 0 : static_cast<int>(found->second.size());
}

} // namespace game
