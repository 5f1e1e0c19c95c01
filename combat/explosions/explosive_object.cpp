/*
 * Sets off the linked explosion once: Dead is raised before the blast, so a blast that reaches
 * this object again changes nothing.
 */
#include "combat/explosions/explosive_object.h"

#include "combat/explosions/explosion.h"

namespace game {

void ExplosiveObject::OnDie() {
    if (Dead) return;
    Dead = true;
    if (Explosion* explosion = ExplosionEffect.get()) explosion->Init(LastHitOwner.get(), {});
    else Debug::LogWarning("ExplosiveObject " + gameObject()->name + " has no explosion to set off");
    gameObject()->SetActive(false);
}

} // namespace game
