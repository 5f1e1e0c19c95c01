/*
 * Target chooses the entity that the damage and ragdoll buttons act on, and both throw when there
 * is none. The ads button works apart from them, on the ads manager's timer.
 */
#include "core/dev/tests_helper.h"

#if CITY_DEV_BUILD
#include "ads_bridge/rewards/helpfull_ads_manager.h"
#include "character/damage/hit_entity.h"
#include "character/hero/player_manager.h"
#include "character/people/human.h"
#include "combat/npc/humanoid_status_npc.h"

namespace game {

METHODS(TestsHelper, {"SetDamage", &TestsHelper::SetDamage}, {"ChangeOnRagdoll", &TestsHelper::ChangeOnRagdoll},
        {"HelpfulAds", &TestsHelper::HelpfulAds});

// The entity set in the inspector wins over the hero, and the result is null when there is neither
// an entity nor a player manager.
HitEntity* TestsHelper::Target() const {
    if (HitEntity* entity = CurrentHitEntity.get()) return entity;
    PlayerManager* players = PlayerManager::Instance();
    return players ? players->PlayerAsTarget() : nullptr;
}

void TestsHelper::SetDamage() {
    HitEntity* entity = Target();
    if (!entity) throw Failure("Don't have hit entity for set damage");
    entity->OnHit(DamageType::Instant, nullptr, dmg, entity->transform()->position(), Vector3::zero);
}

void TestsHelper::ChangeOnRagdoll() {
    HitEntity* entity = Target();
    if (!entity) throw Failure("Don't have hit entity for change on ragdoll");
    // People are the hero and its kind (Human) and the city's humanoid NPCs.
    GameObject* ragdoll = nullptr;
    // The call hands the new ragdoll back through its last argument. It stays null for an entity
    // of neither kind, which the check below turns into a failure.
    if (auto* person = dynamic_cast<Human*>(entity)) person->ReplaceOnRagdoll(CanWakeUp, ragdoll);
    else if (auto* npc = dynamic_cast<HumanoidStatusNPC*>(entity)) npc->ReplaceOnRagdoll(CanWakeUp, ragdoll);
    if (!ragdoll) throw Failure("Can't change on ragdoll");
}

void TestsHelper::HelpfulAds() {
    // Zero is the whole length of the timer, not the time left; without a manager the button does
    // nothing.
    if (HelpfullAdsManager* ads = HelpfullAdsManager::Instance()) ads->HelpTimerLength = 0.0f;
}

} // namespace game
#endif
