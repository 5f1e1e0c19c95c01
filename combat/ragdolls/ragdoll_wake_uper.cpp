/*
 * Takes a knocked-down body from lying through blending to standing, then gives control back to
 * the object it replaced. Init links the animator, the status and the replaced object and starts
 * the still check. SetRagdollWakeUpStatus(true) stores the resting pose and enables the animator,
 * after which LateUpdate fades from that pose into the get-up clip. Once the fade is over, a
 * delayed call reaches DeInitRagdoll, which copies place and health back and releases the body.
 * Death, or a hit on an animated NPC, can cut this path short.
 */
#include "combat/ragdolls/ragdoll_wake_uper.h"

#include <algorithm>

#include "character/people/human.h"
#include "combat/npc/humanoid_status_npc.h"
#include "combat/ragdolls/ragdoll_drowning.h"
#include "combat/ragdolls/ragdoll_mark.h"
#include "combat/ragdolls/ragdoll_status.h"
#include "core/pool/pool_or_none.h"
#include "platform/frame/reset_hooks.h"

namespace game {

namespace {
// The layer numbers are looked up again after an engine reset, which forgets the layer names.
const ResetHook forgetLayerNumbers([] { RagdollWakeUper::BigDynamicLayerNumber = -1; });
} // namespace

namespace {

// Gives an object back to the pool; one the pool does not hold is deactivated instead.
void GiveBack(GameObject* object) {
    if (!object) return;
    PoolManager* pool = PoolOrNone();
    if (!pool || !pool->ReturnToPool(object)) object->SetActive(false);
}

} // namespace

void RagdollWakeUper::Awake() {
    if (BigDynamicLayerNumber < 0) BigDynamicLayerNumber = LayerMask::NameToLayer("BigDynamic");
}

// A body is the player's when the replaced object has a Human. The answer is false before Init,
// and DeInitRagdoll leaves it unchanged.
bool RagdollWakeUper::IsPlayer() const { return mainHuman.get() != nullptr; }

void RagdollWakeUper::Init(GameObject* rootObject, float maxHp, float currentHp, const Defence& newDefence,
                           Faction newFaction) {
    anim = GetComponentInParent<Animator>();
    if (Animator* animator = anim.get()) {
        if (Animator* source = WakeUpAnimController.get())
            animator->set_runtimeAnimatorController(source->runtimeAnimatorController());
        animator->Rebind();
        // A disabled animator leaves the bones to physics until the get-up enables it again.
        animator->set_enabled(false);
        rootTransform = animator->transform();
    } else {
        Debug::LogWarning("RagdollWakeUper: no animator above " + gameObject()->name + "; the body cannot get up");
        rootTransform = transform()->root();
    }
    mainObject = rootObject;
    mainHitEntity = rootObject ? rootObject->GetComponent<HitEntity>() : nullptr;
    // Has to be set before status->Init, which asks IsPlayer to choose the stillness limit: 0.3
    // for the player, 0.1 for others.
    mainHuman = rootObject ? rootObject->GetComponent<Human>() : nullptr;
    humanoidNPC = rootObject ? rootObject->GetComponent<HumanoidStatusNPC>() : nullptr;
    if (Human* human = mainHuman.get()) ragDollDestroyTime = human->DestroyTime;
    else if (HumanoidStatusNPC* npc = humanoidNPC.get()) ragDollDestroyTime = npc->RagdollDestroyTime;

    CurrentState = RagdollState::Ragdolled;
    rdStatus = GetComponent<RagdollStatus>();
    if (!rdStatus && rootTransform) rdStatus = rootTransform->GetComponentInChildren<RagdollStatus>(true);
    if (RagdollStatus* status = rdStatus.get()) {
        status->wakeUper = this;
        status->Init(maxHp, currentHp, newDefence, rootTransform ? rootTransform->gameObject() : nullptr, newFaction);
        // The still check measures the receivers that Init has just set up, so it starts second.
        status->CheckWakeUpAbility();
    }
    knockdownTime = Time::time;

    bodyParts.clear();
    if (Transform* root = rootTransform.get()) {
        // Parts with the "Untweakable" tag stay out of the list, so neither Blend nor TryWakeup
        // turns them directly.
        for (Transform* part : root->GetComponentsInChildren<Transform>(true))
            if (part->gameObject()->tag != "Untweakable") bodyParts.push_back({part, part->position(), part->rotation()});
    }
}

// False drops an animated body back into the ragdoll, and true starts the get-up of a lying one.
// In other states the call does nothing: a hit during the blend does not break it off, and a
// second wake-up does not restart it.
void RagdollWakeUper::SetRagdollWakeUpStatus(bool wakeUp) {
    if (!wakeUp) {
        if (CurrentState != RagdollState::Animated) return;
        // A waiting DeInitAfter would otherwise hand the person back while the body is lying
        // again.
        StopAllCoroutines();
        if (RagdollStatus* status = rdStatus.get()) status->CheckWakeUpAbility();
        if (Animator* animator = anim.get()) animator->set_enabled(false);
        CurrentState = RagdollState::Ragdolled;
        return;
    }
    if (CurrentState != RagdollState::Ragdolled) return;
    // The dead do not get up.
    if ((rdStatus && rdStatus->IsDead()) || (mainHitEntity && mainHitEntity->IsDead())) return;
    rdEndTime = Time::time;
    Animator* animator = anim.get();
    if (animator) animator->set_enabled(true);
    CurrentState = RagdollState::BlendToAnim;
    // Until now the list held the pose from Init. From here it holds the pose at rest, which Blend
    // fades out.
    for (BodyPart& part : bodyParts) {
        if (Transform* t = part.Transform.get()) {
            part.StoredPosition = t->position();
            part.StoredRotation = t->rotation();
        }
    }
    Transform* hipsBone = animator ? animator->GetBoneTransform(HumanBodyBones::Hips) : nullptr;
    Transform* head = animator ? animator->GetBoneTransform(HumanBodyBones::Head) : nullptr;
    Transform* leftToe = animator ? animator->GetBoneTransform(HumanBodyBones::LeftToes) : nullptr;
    Transform* rightToe = animator ? animator->GetBoneTransform(HumanBodyBones::RightToes) : nullptr;
    if (leftToe && rightToe) rdFeetPosition = (leftToe->position() + rightToe->position()) * 0.5f;
    if (head) rdHeadPosition = head->position();
    if (hipsBone) rdHipPosition = hipsBone->position();
    // The forward axis of the hips points down when the body lies on its chest. A y of -0.8 picks
    // the chest clip and 0.8 the back clip, which is also used when there is no hips bone.
    const bool onChest = hipsBone && hipsBone->forward().y <= 0.0f;
    currentReplaceTime = onChest ? WakeUpFromChestAnimLength : WakeUpFromBackAnimationLength;
    if (animator) animator->SetBool(onChest ? "GetUpFromChest" : "GetUpFromBack", true);
    knockdownTime = Time::time;
}

// The animator has written its pose for the frame by now, so the blend goes on top of it instead
// of being overwritten.
void RagdollWakeUper::LateUpdate() {
    if (CurrentState == RagdollState::BlendToAnim) Blend();
}

void RagdollWakeUper::Blend() {
    Transform* root = rootTransform.get();
    Animator* animator = anim.get();
    if (!root) return;
    Transform* hipsBone = animator ? animator->GetBoneTransform(HumanBodyBones::Hips) : nullptr;
    // The root is placed only in the first 0.05 seconds. After that it stays put while the bones
    // fade into the clip.
    if (Time::time <= rdEndTime + getUpTransTime) {
        // The get-up clips begin lying down with the hips over the root, and the rig's bones
        // keep the pose the bodies came to rest in: the root goes under the resting hips, so
        // the person stands up where the body lies, not where it was knocked down.
        if (hipsBone) root->set_position(rdHipPosition);
        // Stand the root on the highest surface under it, ignoring the body's own bones.
        float best = 0.0f;
        bool found = false;
        // Starting 0.2 above the root lets the ray find the ground even when the root has sunk
        // slightly into it.
        for (const RaycastHit& hit : Physics::RaycastAll(root->position() + Vector3::up * 0.2f, Vector3::down,
                                                         Mathf::Infinity, RayLayerMask)) {
            Transform* t = hit.collider ? hit.collider->transform() : nullptr;
            if (!t || t->IsChildOf(root)) continue;
            // The first hit counts whatever its height, so ground below zero works too: hits at -5
            // and -3 give -3, not the starting 0.
            if (!found || hit.point.y > best) best = hit.point.y;
            found = true;
        }
        if (found) {
            Vector3 p = root->position();
            p.y = best;
            root->set_position(p);
        }
        Transform* head = animator ? animator->GetBoneTransform(HumanBodyBones::Head) : nullptr;
        Transform* leftToe = animator ? animator->GetBoneTransform(HumanBodyBones::LeftToes) : nullptr;
        Transform* rightToe = animator ? animator->GetBoneTransform(HumanBodyBones::RightToes) : nullptr;
        if (head && leftToe && rightToe) {
            // Both vectors run from feet to head. Turning the root by the rotation between them
            // makes the clip begin along the line in which the body lies.
            const Vector3 animated = head->position() - (leftToe->position() + rightToe->position()) * 0.5f;
            const Vector3 stored = rdHeadPosition - rdFeetPosition;
            root->set_rotation(Quaternion::FromToRotation(animated, stored) * root->rotation());
        }
    }
    // The weight of the resting pose. With BlendTime 0.5 it is 1 until 0.05 seconds after the
    // wake-up, 0.5 at 0.3 seconds and 0 from 0.55. BlendTime has to be above zero, as it is the
    // divisor.
    const float t = std::clamp(1.0f - (Time::time - rdEndTime - getUpTransTime) / BlendTime, 0.0f, 1.0f);
    for (BodyPart& part : bodyParts) {
        Transform* bone = part.Transform.get();
        // The root was placed above, and pulling it towards its stored rotation would undo that.
        if (!bone || bone == root) continue;
        // Only the hips blend their position as well; the other bones follow their parents, so
        // rotation is enough for them.
        if (bone == hipsBone) bone->set_position(Vector3::Lerp(bone->position(), part.StoredPosition, t));
        bone->set_rotation(Quaternion::Slerp(bone->rotation(), part.StoredRotation, t));
    }
    // The clamp returns exactly 0 at the end, so a plain comparison is enough.
    if (t == 0.0f) {
        // Keeps the heading and drops any tilt left from the lying pose, so the person stands
        // upright.
        root->set_rotation(Quaternion::Euler(0.0f, root->rotation().eulerAngles().y, 0.0f));
        if (animator) {
            animator->SetBool("GetUpFromChest", false);
            animator->SetBool("GetUpFromBack", false);
        }
        // Leaving BlendToAnim ends the calls to Blend, so the hand-over is started once for each
        // get-up.
        CurrentState = RagdollState::Animated;
        StartCoroutine(DeInitAfter(currentReplaceTime));
    }
}

Routine RagdollWakeUper::DeInitAfter(float seconds) {
    co_await WaitForSeconds(seconds);
    // Killed while getting up: the body stays down (its death has ended it already for NPCs).
    if ((rdStatus && rdStatus->IsDead()) || (mainHitEntity && mainHitEntity->IsDead())) co_return;
    DeInitRagdoll(false, true, false);
}

// The still check calls this about once a second while the bones keep moving. When the player has
// been down for more than 10 seconds, each call pushes away nearby BigDynamic bodies that may pin
// him and deals 10 damage.
void RagdollWakeUper::TryWakeup() {
    if (!IsPlayer() || Time::time <= knockdownTime + ForceWakeupTime) return;
    Transform* root = rootTransform.get();
    const Vector3 centre = root ? root->position() : transform()->position();
    // The mask holds a single layer bit. The max prevents a shift by a negative count, which is
    // undefined; an unknown layer falls back to layer 0.
    for (Collider* collider : Physics::OverlapSphere(centre, PushRigidbodiesRadius, 1 << std::max(BigDynamicLayerNumber, 0))) {
        Rigidbody* body = collider->attachedRigidbody();
        if (body) body->AddExplosionForce(PushForce, centre, PushRigidbodiesRadius);
    }
    // Goes through the status and comes back into OnHealthChange, so the player's own health drops
    // too.
    if (RagdollStatus* status = rdStatus.get())
        status->OnHit(DamageType::Instant, nullptr, PeriodicDamage, Vector3::zero, Vector3::zero, 0.0f);
    // Bones are straightened at most once every 3 seconds. Each time they turn halfway to their
    // neutral local rotation, so a bend of 80 degrees becomes 40.
    if (Time::time >= resistTime) {
        resistTime = Time::time + ResistTimeout;
        for (BodyPart& part : bodyParts)
            if (Transform* bone = part.Transform.get())
                bone->set_localRotation(Quaternion::Slerp(bone->localRotation(), Quaternion::identity, 0.5f));
    }
}

// An NPC only changes state here; if it survives, DeInitRagdoll copies its health from the status.
// The player's health is lowered at once.
void RagdollWakeUper::OnHealthChange(float amount) {
    if (!IsPlayer()) {
        if (CurrentState == RagdollState::Animated) SetRagdollWakeUpStatus(false);
        return;
    }
    if (Human* human = mainHuman.get()) human->Health.Set(human->Health.Current - amount);
}

void RagdollWakeUper::Drowning(float waterDepth) {
    if (IsPlayer()) return;
    SetRagdollWakeUpStatus(false);
    Animator* animator = anim.get();
    Transform* hipsBone = animator ? animator->GetBoneTransform(HumanBodyBones::Hips) : nullptr;
    // Without a hips bone from the animator, the fixed path under the root is tried before giving
    // up.
    if (!hipsBone && rootTransform) hipsBone = rootTransform->Find(HumanoidStatusNPC::HipsPath);
    if (!hipsBone) return;
    RagdollDrowning* drowning = hipsBone->GetComponent<RagdollDrowning>();
    if (!drowning) drowning = hipsBone->gameObject()->AddComponent<RagdollDrowning>();
    // A drowning ragdoll goes back to the pool as a whole body, never as a single bone.
    drowning->returnObject = rootTransform ? rootTransform->gameObject() : nullptr;
    // RagdollDrowning compares this value with the world y of the hips, so it acts as the height
    // of the surface.
    drowning->Init(hipsBone, waterDepth);
    drowningOnHips_ = drowning;
}

// Ends the ragdoll and either wakes the replaced object or arranges the removal of the dead body.
// It clears mainObject near its end, so a call after it has finished returns at the first test.
void RagdollWakeUper::DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly) {
    GameObject* main = mainObject.get();
    if (!main) return;
    Animator* animator = anim.get();
    Transform* root = rootTransform.get();
    Transform* hipsBone = animator ? animator->GetBoneTransform(HumanBodyBones::Hips) : nullptr;
    // Physics moves the hips without moving the root, so a body that did not get up is found at
    // its hips. After a full get-up the root itself is in the right place.
    if ((mainObjectDead || instantly) && hipsBone) main->transform()->set_position(hipsBone->position());
    else if (root) main->transform()->set_position(root->position());
    if (root) main->transform()->set_rotation(root->rotation());
    if (animator) {
        // Init assigns the controller again from WakeUpAnimController when the body is next used.
        animator->set_runtimeAnimatorController(nullptr);
        animator->set_enabled(false);
    }
    RagdollStatus* status = rdStatus.get();
    if (status) status->DeInit();
    HitEntity* origin = mainHitEntity.get();
    GameObject* ragdollObject = root ? root->gameObject() : nullptr;

    if (!mainObjectDead) {
        // DeInit of the status leaves its health untouched, so it can still be read here, before
        // the object becomes active.
        if (origin && status) origin->Health.Set(status->Health.Current);
        if (Human* human = mainHuman.get()) {
            human->ClearCurrentRagdoll();
            human->OnGetUp();
            human->CheckReloadOnWakeUp();
        } else {
            GiveBack(ragdollObject);
        }
        main->SetActive(true);
    } else {
        if (callOnDieEvent && origin) origin->OnDieEventCaller();
        // A time of zero or less schedules no removal here. A Human gets a moment to act on: dying
        // at 100 with a time of 5 stores 105. An NPC body goes to the pool after the same delay.
        if (ragDollDestroyTime > 0.0f) {
            if (Human* human = mainHuman.get()) {
                human->DestroyRagdollTime = Time::time + ragDollDestroyTime;
            } else if (ragdollObject) {
                if (PoolManager* pool = PoolOrNone()) pool->ReturnToPoolWithDelay(ragdollObject, ragDollDestroyTime);
            }
        }
    }
    mainObject = nullptr;
    // The parent is read before this object goes back, since the pool may move it elsewhere.
    if (Transform* parent = transform()->parent()) SetupRagdollMark(parent->gameObject());
    if (RagdollDrowning* drowning = drowningOnHips_.get()) Destroy(drowning);
    drowningOnHips_ = nullptr;
    CurrentState = RagdollState::Ragdolled;
    // Comes last because a pooled object can be taken again, and nothing here may change it after
    // that.
    GiveBack(gameObject());
}

void RagdollWakeUper::SetupRagdollMark(GameObject* objectForAttaching) {
    // The test keeps a body that is used again from gathering a second mark.
    if (objectForAttaching && !objectForAttaching->GetComponent<RagdollMark>())
        objectForAttaching->AddComponent<RagdollMark>();
}

} // namespace game
