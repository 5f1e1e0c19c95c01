#include "progression/metro/metro_manager.h"

#include "progression/metro/metro.h"

namespace game {

MetroManager* MetroManager::Instance() {
    if (!instance_) instance_ = FindObjectOfType<MetroManager>();
    return instance_.get();
}

void MetroManager::Awake() {
    if (!instance_) instance_ = this;
}

void MetroManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

} // namespace game
