#include "character/damage/hit_entity.h"

namespace game {

Vector3 HitEntity::NPCShootVectorOffset() const {
    Transform* t = transform();
    return t->right() * NpcShootVectorOffset.x + t->up() * NpcShootVectorOffset.y + t->forward() * NpcShootVectorOffset.z;
}

void HitEntity::Initialization(bool) {}
void HitEntity::Drowning(float, float) {}
void HitEntity::Resurrect() {
    if (!Dead) return;
    Health.Setup();
    Dead = false;
    ResurrectedEvent.Invoke();
}
void HitEntity::Die() { OnDie(); }
void HitEntity::Die(HitEntity* lastHitOwner) {
    LastHitOwner = lastHitOwner;
    OnDie();
}
void HitEntity::OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3&, const Vector3&, float) {
    LastDamageType = damageType;
    LastHitOwner = owner;
    LastDamage = damage;
    if (Dead || Immortal) return;
    Health.Change(-damage);
    OnHitEvent.Invoke(owner);
    if (Health.Current <= 0.0f) OnDie();
}
void HitEntity::OnDie() {
    if (Dead) return;
    Dead = true;
    DiedEvent.Invoke();
}

} // namespace game
