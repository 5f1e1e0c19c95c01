#include "vehicles_traffic/traffic/traffic_manager.h"

namespace game {

TrafficManager& TrafficManager::Instance() {
    TrafficManager* manager = instance_.get();
    if (!manager) throw Failure("TrafficManager is not initialized");
    return *manager;
}

void TrafficManager::Awake() { instance_ = this; }

} // namespace game
