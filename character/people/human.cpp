#include "character/people/human.h"

#include <algorithm>
#include <cmath>

#include "combat/ragdolls/ragdoll_drowning.h"
#include "combat/ragdolls/ragdoll_wake_uper.h"
#include "combat/registry/entity_manager.h"
#include "core/pool/pool_or_none.h"

namespace game {

Human::Human() = default;

// A copy takes the editor values; run-time links are its own.
Human::Human(const Human& other)
    : HitEntity(other),
      IInitable(other),
      AudioSource(other.AudioSource),
      footsteps(other.footsteps),
      SwimSplashes(other.SwimSplashes),
      SwimOffset(other.SwimOffset),
      SwimLerpMult(other.SwimLerpMult),
      DamagePerDrow(other.DamagePerDrow),
      WaterEffect(other.WaterEffect),
      Ragdoll(other.Ragdoll),
      RagdollWakeUper(other.RagdollWakeUper),
      DestroyTime(other.DestroyTime),
      LayerNumber(other.LayerNumber),
      PickupPrefab(other.PickupPrefab),
      rootModel(other.rootModel),
      IsTransformer(other.IsTransformer),
      Transformer(other.Transformer),
      OnCollisionKnockingTreshold(other.OnCollisionKnockingTreshold) {}

void Human::Init() {
    Health.Setup();
    Dead = false;
    DiedEvent.Clear();
    EntityManager::Instance().Register(this);
}

void Human::DeInit() { ClearCurrentRagdoll(); }

void Human::Awake() {
    slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { VelocityCheck(); }, 1.0f);
    lastPosition = transform()->position();
    if (chatacterLayerNumber < 0) chatacterLayerNumber = LayerMask::NameToLayer("Character");
    if (bigDynamicLayerNumber < 0) bigDynamicLayerNumber = LayerMask::NameToLayer("BigDynamic");
    if (GameObject* wakeUpTemplate = RagdollWakeUper.get())
        if (PoolManager* pool = PoolOrNone()) pool->InitPoolingPrefab(wakeUpTemplate, 2);
}

void Human::OnEnable() {
    checkSpeedTimer = CheckSpeedTime;
    lastPosition = transform()->position();
}

void Human::FixedUpdate() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
    if (DestroyRagdollTime != 0.0f && Time::time >= DestroyRagdollTime) {
        ClearCurrentRagdoll();
        DestroyRagdollTime = 0.0f;
    }
}

void Human::Initialization(bool setUpHealth) {
    HitEntity::Initialization(setUpHealth);
    if (!rootModel) {
        Animator* own = GetComponent<Animator>();
        Animator* last = nullptr;
        for (Animator* animator : GetComponentsInChildren<Animator>(true))
            if (animator != own) last = animator;
        if (last) rootModel = last->gameObject();
    }
    InitializationWithoutHPAndAnimator();
    if (!AudioSource) {
        platform::AudioSource* source = GetComponent<platform::AudioSource>();
        if (!source) source = gameObject()->AddComponent<platform::AudioSource>();
        AudioSource = source;
    }
}

void Human::InitializationWithoutHPAndAnimator() {}

void Human::Drowning(float, float drowningDamageMult) {
    if (Dead) return;
    OnHit(DamageType::Water, nullptr, DamagePerDrow * drowningDamageMult * Time::deltaTime, Vector3::zero,
          Vector3::zero, 0.0f);
}

void Human::OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                  const Vector3& hitVector, float defenceReduction) {
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    if (owner) EntityManager::Instance().OverallAlarm(owner, this, transform()->position(), AlarmShoutRange);
}

void Human::OnDie() {
    if (Dead) return;
    HitEntity::OnDie();
    PoolManager* pool = PoolOrNone();
    if (pool && pool->gameObject() && transform()->IsChildOf(pool->transform())) return;
    DropPickup();
    OnDieSpecific();
}

Rigidbody* Human::MainRigidbody() {
    if (!mainRigidbody) mainRigidbody = GetComponent<Rigidbody>();
    return mainRigidbody.get();
}

void Human::Footsteps() {}

void Human::Swim() {}

void Human::OnDieSpecific() {
    if (!currentRagdoll) ReplaceOnRagdoll(false, IsInWater);
    if (PoolManager* pool = PoolOrNone()) pool->ReturnToPool(gameObject());
}

void Human::ReplaceOnRagdoll(bool canWakeUp, bool isDrowning) {
    GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll, isDrowning);
}

void Human::ReplaceOnRagdoll(bool canWakeUp, const Vector3& forceVector, bool isDrowning) {
    GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll, isDrowning);
    if (!ragdoll) return;
    Transform* hipsBone = ragdoll->transform()->Find("hips");
    if (!hipsBone) hipsBone = ragdoll->transform()->Find("metarig/hips");
    if (Rigidbody* body = hipsBone ? hipsBone->GetComponent<Rigidbody>() : nullptr)
        body->AddForce(forceVector, ForceMode::Impulse);
}

void Human::ReplaceOnRagdoll(bool, GameObject*& initRagdoll, bool) { initRagdoll = nullptr; }

void Human::CopyTransformRecurse(Transform* model, Transform* ragdoll) {
    if (!model || !ragdoll) return;
    ragdoll->set_position(model->position());
    ragdoll->set_rotation(model->rotation());
    ragdoll->set_localScale(model->localScale());
    ragdoll->gameObject()->layer = LayerNumber;
    if (Rigidbody* body = ragdoll->GetComponent<Rigidbody>()) body->set_velocity(velocityDamage);
    for (int i = 0; i < ragdoll->childCount(); ++i) {
        Transform* child = ragdoll->GetChild(i);
        for (int j = 0; j < model->childCount(); ++j) {
            if (model->GetChild(j)->gameObject()->name == child->gameObject()->name) {
                CopyTransformRecurse(model->GetChild(j), child);
                break;
            }
        }
    }
}

void Human::DropPickup() {}

void Human::OnCollisionEnter(const Collision&) {}

void Human::OnCollisionSpecific(const Collision&) {
    if (!Dead && !RDCollInvul()) ReplaceOnRagdoll(true, false);
}

void Human::VelocityCheck() {
    const Vector3 position = transform()->position();
    Vector3 moved = position - lastPosition;
    moved.y = 0.0f;
    const float elapsed = slowUpdateProc ? slowUpdateProc->DeltaTime() : 1.0f;
    const float speed = elapsed > 0.0f ? moved.magnitude() / elapsed : 0.0f;
    lastPosition = position;
    if (checkSpeedTimer > 0.0f) {
        checkSpeedTimer -= elapsed;
        return;
    }
    if (speed > MinVelocityToFall && !RDCollInvul()) ReplaceOnRagdoll(true, false);
}

Transform* Human::GetRagdollHips() const {
    GameObject* ragdoll = currentRagdoll.get();
    return ragdoll ? ragdoll->transform()->Find("metarig/hips") : nullptr;
}

Transform* Human::GetHips() {
    if (!hips && rootModel) hips = rootModel->transform()->Find("metarig/hips");
    return hips.get();
}

Transform* Human::GetMetarig() {
    if (!metarig && rootModel) metarig = rootModel->transform()->Find("metarig");
    return metarig.get();
}

Transform* Human::GetHipsTransform(GameObject* model) { return model ? model->transform()->Find("metarig/hips") : nullptr; }

void Human::SetRootModel(GameObject* model) { rootModel = model; }

void Human::ClearCurrentRagdoll() {
    GameObject* ragdoll = currentRagdoll.get();
    if (ragdoll) {
        if (specificRagdoll_) {
            PoolManager* pool = PoolOrNone();
            if (!pool || !pool->ReturnToPool(ragdoll)) ragdoll->SetActive(false);
            specificRagdoll_ = nullptr;
        } else {
            ragdoll->SetActive(false);
        }
    }
    if (RagdollDrowning* drowning = ragdollDrowning.get()) Destroy(drowning);
    ragdollDrowning = nullptr;
    currentRagdoll = nullptr;
}

void Human::set_RDCollInvul(bool on) { rdCollInvulCount = on ? rdCollInvulCount + 1 : std::max(rdCollInvulCount - 1, 0); }

void Human::set_RDExpInvul(bool on) { rdExpInvulCount = on ? rdExpInvulCount + 1 : std::max(rdExpInvulCount - 1, 0); }

void Human::set_RDFullInvul(bool on) {
    set_RDCollInvul(on);
    set_RDExpInvul(on);
}

bool Human::CheckWeaponAmmoExist() const { return true; }

void Human::Aim(bool) {}

void Human::Attack() {}

void Human::Attack(HitEntity*) {}

void Human::Attack(const Vector3&) {}

void Human::CheckReloadOnWakeUp() {}

HitEntity* Human::FindCollisionDriver(const Collision&) const { return nullptr; }

} // namespace game
