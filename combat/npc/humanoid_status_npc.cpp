/*
 * Carries a person NPC through hits, drowning, knock-down and death, with a pooled ragdoll
 * standing in for its body. The ReplaceOnRagdoll overloads all end in the one taking a bool and an
 * object reference, which fetches a ragdoll, copies the model's pose onto it and switches the
 * NPC's own object off. The shared state is currentRagdoll: while it is set no second ragdoll is
 * made, and OnDie deals with the one already lying there. It is cleared when that ragdoll goes
 * back to the pool, or by DeInit.
 */
#include "combat/npc/humanoid_status_npc.h"

#include <algorithm>

#include "character/death/player_die_manager.h"
#include "character/factions/factions_manager.h"
#include "character/sensors/character_water_sensor.h"
#include "combat/npc/base_npc.h"
#include "combat/ragdolls/ragdoll_drowning.h"
#include "combat/ragdolls/ragdoll_mark.h"
#include "combat/ragdolls/ragdoll_wake_uper.h"
#include "core/pool/pool_or_none.h"
#include "progression/events/game_event_manager.h"
#include "platform/frame/reset_hooks.h"

namespace game {

namespace {
// The layer numbers are looked up again after an engine reset, which forgets the layer names.
const ResetHook forgetLayerNumbers([] { HumanoidStatusNPC::SmallDynamicLayerNumber = -1; });
} // namespace

void HumanoidStatusNPC::Awake() {
    BaseStatusNPC::Awake();
    // The number is static, so the first NPC to wake looks it up for all of them.
    if (SmallDynamicLayerNumber < 0) SmallDynamicLayerNumber = LayerMask::NameToLayer("SmallDynamic");
}

void HumanoidStatusNPC::Init() {
    Initialization(true);
    if (CharacterWaterSensor* sensor = WaterSensor.get()) sensor->Init(this);
}

void HumanoidStatusNPC::DeInit() {
    IsInWater = false;
    // A ragdoll left over here would make ReplaceOnRagdoll refuse to work in the NPC's next use.
    currentRagdoll = nullptr;
    currentWakeUper = nullptr;
}

void HumanoidStatusNPC::Drowning(float waterHight, float drowningDamageCounter) {
    IsInWater = true;
    // The counter scales the damage: 0.5 gives 0.5 * 12 = 6. There is no owner, so drowning is
    // never counted as an attack by the player.
    OnHit(DamageType::Water, nullptr, drowningDamageCounter * DeductedHpForDrowning, Vector3::zero, Vector3::zero, 0.0f);
    LastWaterHeight = waterHight;
}

void HumanoidStatusNPC::OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                              const Vector3& hitVector, float defenceReduction) {
    // Hitting a body that is already dead is no attack on a person.
    if (owner && owner->Faction == Faction::Player && !Dead)
        if (FactionsManager* factions = FactionsManager::TryInstance()) factions->PlayerAttackHuman(this);
    StatusHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void HumanoidStatusNPC::OnDie() {
    if (Dead) return;
    HitEntity* killer = LastHitOwner.get();
    if (killer && killer->Faction == Faction::Player)
        if (FactionsManager* factions = FactionsManager::TryInstance()) factions->CommitedACrime();
    // An NPC that dies on its feet gets a ragdoll that cannot wake. One that was already knocked
    // down keeps its ragdoll, and the wake-up helper on it is shut down instead.
    if (!currentRagdoll) {
        GameObject* ragdoll = nullptr;
        ReplaceOnRagdoll(false, ragdoll);
    } else if (game::RagdollWakeUper* wakeUper = currentWakeUper.get()) {
        wakeUper->DeInitRagdoll(true, false, false);
    }
    RaiseNpcKilled();
    StatusDie();
}

void HumanoidStatusNPC::RaiseNpcKilled() {
    if (GameEventManager* events = GameEventManager::TryInstance())
        events->NpcKilledEvent(transform()->position(), Faction, this, LastHitOwner.get());
}

void HumanoidStatusNPC::OnCollisionSpecific(const Collision*) {
    // A dead NPC gets a ragdoll that stays down, a living one a ragdoll that may get up.
    if (Ragdollable) ReplaceOnRagdoll(!Dead);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp) {
    GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, const Vector3& forceVector) {
    GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll);
    // Stays null when the NPC has no ragdoll template or is already replaced; the impulse is then
    // dropped, not applied to the earlier ragdoll.
    if (!ragdoll) return;
    Transform* metarig = ragdoll->transform()->Find("metarig");
    Transform* hipsBone = metarig ? metarig->Find("hips") : nullptr;
    if (Rigidbody* body = hipsBone ? hipsBone->GetComponent<Rigidbody>() : nullptr)
        body->AddForce(forceVector, ForceMode::Impulse);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(float health, GameObject*& initedRagdoll) {
    ReplaceOnRagdoll(health > 0.0f, initedRagdoll);
}

void HumanoidStatusNPC::ForgetRagdoll(GameObject*) { currentRagdoll = nullptr; }

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, GameObject*& initedRagdoll) {
    initedRagdoll = nullptr;
    // The out parameter was nulled first, so a caller can tell from it that no replacement took
    // place.
    if (!Ragdoll || currentRagdoll) return;
    GameObject* ragdollTemplate = Ragdoll.get();
    // Special death ragdolls are for bodies that will not get up, and a transformer keeps its own
    // template even then.
    if (!canWakeUp && !IsTransformer)
        if (GameObject* special = SpecificRagdollFor(LastDamageType)) ragdollTemplate = special;

    PoolManager& pool = PoolManager::Instance();
    GameObject* ragdoll = pool.GetFromPool(ragdollTemplate);
    if (!ragdoll) throw Failure("Current ragdoll for object " + gameObject()->name + " not inited!");
    currentRagdoll = ragdoll;
    // Without this callback currentRagdoll would go on naming an object the pool may hand to
    // someone else, and would block the next replacement.
    pool.AddBeforeReturnEvent(ragdoll, PoolEventProcessor::PoolEvent(this, &HumanoidStatusNPC::ForgetRagdoll));

    ragdoll->transform()->set_position(transform()->position());
    ragdoll->transform()->set_rotation(transform()->rotation());
    // The cap limits the throw: damage 100 is cut to 30 and gives 30 / 5 = 6 times the hit vector,
    // while damage 10 gives 2 times. The velocity must be ready before CopyTransformRecurse, which
    // hands it to the rigidbodies.
    LastDamage = std::min(LastDamage, VelocityTreshold);
    ragdollStartVelocity = LastHitVector * (LastDamage / VelocityReduction);

    // The ragdoll is inactive while its bones are moved into the model's pose, and goes active
    // again before the NPC's object is switched off.
    ragdoll->SetActive(false);
    game::BaseNPC* npc = BaseNPC.get();
    GameObject* model = npc ? npc->RootModel.get() : nullptr;
    if (model) {
        CopyTransformRecurse(model->transform(), ragdoll->transform());
    } else {
        Debug::LogWarning("HumanoidStatusNPC " + gameObject()->name + ": no model to copy the ragdoll pose from");
    }
    ragdoll->SetActive(true);
    ragdoll->transform()->SetParent(nullptr);
    initedRagdoll = ragdoll;
    Debug::Log(gameObject()->name + (canWakeUp ? " is knocked down" : " falls dead"));
    gameObject()->SetActive(false);

    Transform* hipsBone = ragdoll->transform()->Find(HipsPath);
    if (IsInWater && hipsBone) {
        // Added for this use only. DropDrowning takes it off before the ragdoll returns to the
        // pool, so the next user does not get a drowning body.
        auto* drowning = ragdoll->AddComponent<RagdollDrowning>();
        drowning->returnObject = ragdoll;
        drowning->Init(hipsBone, LastWaterHeight);
        pool.AddBeforeReturnEvent(ragdoll, PoolEventProcessor::PoolEvent(this, &HumanoidStatusNPC::DropDrowning));
    }

    if (!canWakeUp) {
        // The mark is not removed on return, so the check keeps a reused ragdoll from collecting a
        // second one.
        if (hipsBone && !hipsBone->GetComponent<RagdollMark>()) hipsBone->gameObject()->AddComponent<RagdollMark>();
        // With a time of 0 no return is scheduled here and the body stays.
        if (RagdollDestroyTime > 0.0f) pool.ReturnToPoolWithDelay(ragdoll, RagdollDestroyTime);
        return;
    }
    if (!RagdollWakeUper) return;
    // A helper already built into the ragdoll, even an inactive one, is preferred; otherwise one
    // comes from the pool and is hung on the hips so that it moves with the body.
    game::RagdollWakeUper* wakeUper = ragdoll->GetComponentInChildren<game::RagdollWakeUper>(true);
    if (!wakeUper) {
        wakeUper = pool.GetFromPool(RagdollWakeUper.get());
        if (!wakeUper) return;
        wakeUper->transform()->SetParent(hipsBone ? hipsBone : ragdoll->transform());
        wakeUper->transform()->set_localPosition(Vector3::zero);
        wakeUper->transform()->set_localRotation(Quaternion::identity);
    }
    currentWakeUper = wakeUper;
    // The helper receives the NPC's health, defence and faction as they stand at the moment of the
    // fall.
    wakeUper->Init(gameObject(), Health.Max, Health.Current, Defence, Faction);
}

void HumanoidStatusNPC::DropDrowning(GameObject* pooled) {
    if (!pooled) return;
    for (RagdollDrowning* drowning : pooled->GetComponents<RagdollDrowning>()) Destroy(drowning);
}

GameObject* HumanoidStatusNPC::SpecificRagdollFor(DamageType type) const {
    PlayerDieManager* deaths = PlayerDieManager::Instance();
    return deaths ? deaths->GetSpecificRagdoll(type) : nullptr;
}

Transform* HumanoidStatusNPC::GetRagdollHips() const {
    GameObject* ragdoll = currentRagdoll.get();
    return ragdoll ? ragdoll->transform()->Find(HipsPath) : nullptr;
}

// Walks the ragdoll's tree and matches bones by name. A ragdoll bone with no namesake under the
// same parent is skipped with everything below it and keeps its own pose. A parent is placed
// before its children, since moving it later would drag along the ones already set.
void HumanoidStatusNPC::CopyTransformRecurse(Transform* source, Transform* ragdoll) {
    if (!source || !ragdoll) return;
    ragdoll->set_position(source->position());
    ragdoll->set_rotation(source->rotation());
    ragdoll->set_localScale(source->localScale());
    ragdoll->gameObject()->layer = SmallDynamicLayerNumber;
    if (Rigidbody* body = ragdoll->GetComponent<Rigidbody>()) body->set_velocity(ragdollStartVelocity);
    for (int i = 0; i < ragdoll->childCount(); ++i) {
        Transform* child = ragdoll->GetChild(i);
        if (Transform* namesake = FindDirectChild(source, child->gameObject()->name))
            CopyTransformRecurse(namesake, child);
    }
}

Transform* HumanoidStatusNPC::FindDirectChild(Transform* parent, const std::string& name) {
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->GetChild(i)->gameObject()->name == name) return parent->GetChild(i);
    return nullptr;
}

} // namespace game
