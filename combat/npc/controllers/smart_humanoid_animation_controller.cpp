#include "combat/npc/controllers/smart_humanoid_animation_controller.h"

#include "combat/explosions/explosion.h"
#include "combat/npc/base_npc.h"
#include "core/pool/pool_or_none.h"

namespace game {

void SmartHumanoidAnimationController::Init(BaseNPC* npc) { rootTransform = npc ? npc->transform() : nullptr; }

void SmartHumanoidAnimationController::Smash(HitEntity* owner, const std::vector<GameObject*>& ignored) {
    GameObject* prefab = SmashPrefab.get();
    if (!prefab) return;
    Transform* npc = rootTransform.get();
    if (!npc) {
        Debug::LogWarning("SmartHumanoidAnimationController: no NPC to smash in front of");
        return;
    }
    PoolManager* pool = PoolOrNone();
    if (!pool) {
        Debug::LogWarning("SmartHumanoidAnimationController: no PoolManager; the smash does not explode");
        return;
    }
    Explosion* blast = pool->GetFromPool<Explosion>(prefab);
    if (!blast) {
        Debug::LogWarning("SmartHumanoidAnimationController: the smash template '" + prefab->name + "' has no Explosion");
        return;
    }
    blast->transform()->set_position(npc->position() + npc->forward());
    if (DebugLog) Debug::Log(npc->gameObject()->name + " smashes");
    blast->Init(owner, ignored);
}

} // namespace game
