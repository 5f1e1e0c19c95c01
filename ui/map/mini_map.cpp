#include "ui/map/mini_map.h"

namespace game {

MiniMap* MiniMap::Instance() {
    if (MiniMap* stored = instance_.get()) return stored;
    instance_ = FindObjectOfType<MiniMap>();
    return instance_.get();
}

void MiniMap::Awake() {
    if (!instance_) instance_ = this;
    firstTarget_ = Target;
}

void MiniMap::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

} // namespace game
