#include "ui/map/mini_map.h"

#include "character/hero/player.h"
#include "character/hero/player_manager.h"

namespace game {

MiniMap* MiniMap::Instance() {
    if (!instance_) instance_ = FindObjectOfType<MiniMap>();
    return instance_.get();
}

void MiniMap::Awake() {
    if (!instance_) instance_ = this;
}

void MiniMap::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void MiniMap::SetTarget(Transform* target) { Target = target; }

void MiniMap::ResetTarget() {
    PlayerManager* players = PlayerManager::Instance();
    game::Player* hero = players ? players->Player.get() : nullptr;
    Target = hero ? hero->transform() : nullptr;
}

void MiniMap::LateUpdate() {
    Transform* target = Target.get();
    if (!target) return;
    // The rig stands over the target at height 0 and looks down.
    const Vector3 p = target->position();
    transform()->set_position(Vector3(p.x, 0.0f, p.z));
}

} // namespace game
