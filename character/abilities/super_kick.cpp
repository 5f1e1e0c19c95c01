/*
 * Runs the hero's kick from picking a target to pushing what was hit. Trigger contacts choose a
 * target, the fixed steps keep the ground, distance and cooldown flags current, and each frame
 * combines them with stamina to show the button and accept a press. An accepted press starts the
 * animation and schedules Kick by name, so the target is looked up again when the blow lands. Kick
 * then tries the kinds of target in a fixed order, and the first match decides the damage, sound
 * and push. The static isInKickState is raised at the press and has to be lowered on every way out
 * of Kick.
 */
#include "character/abilities/super_kick.h"

#include <cmath>

#include "camera_input/controls/controls.h"
#include "character/hero/animation_controller.h"
#include "character/hero/player.h"
#include "combat/npc/base_npc.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"
#include "combat/npc/humanoid_status_npc.h"
#include "combat/ragdolls/body_part_damage_reciever.h"
#include "combat/ragdolls/ragdoll_damage_reciever.h"
#include "combat/ragdolls/ragdoll_wake_uper.h"
#include "core/sound/point_sound_manager.h"
#include "core/world/pseudo_dynamic_object.h"
#include "vehicles_traffic/drivers/dummy_driver.h"
#include "vehicles_traffic/transformers/transformer.h"
#include "vehicles_traffic/vehicles/drivable_car.h"
#include "vehicles_traffic/vehicles/drivable_motorcycle.h"
#include "platform/frame/reset_hooks.h"

namespace game {

namespace {
// A reset engine has no kick under way.
const ResetHook forgetKick([] { SuperKick::isInKickState = false; });
} // namespace

// Makes Kick reachable by name, which the Invoke in KickProcessing relies on.
METHODS(SuperKick, {"Kick", &SuperKick::Kick});

void SuperKick::Awake() { Links(); }

// References that are already set are kept; only empty ones are looked up among the parents.
void SuperKick::Links() {
    if (!animationController) animationController = GetComponentInParent<AnimationController>();
    if (!player) player = GetComponentInParent<game::Player>();
}

// ---- each frame ----

void SuperKick::Update() {
    // Stamina is refreshed first because both the button and the press read isEnoughStamina
    // through KickConditions.
    StaminaProcessing(false);
    EnableButton();
    KickProcessing();
}

bool SuperKick::KickConditions() const {
    const game::Player* hero = player.get();
    if (!hero || hero->MoveToCar || !hero->gameObject()->activeInHierarchy() || !hero->enabled()) return false;
    // A robot hero cannot kick in the middle of turning into a car or back.
    if (hero->IsTransformer && hero->Transformer && hero->Transformer->transformating) return false;
    // The timer must be below zero, not just at it. It starts at 0, so a kick becomes possible
    // only after the first fixed step has lowered it.
    return isAbleToKick && isGrounded && isEnoughStamina && isEnoughClose && kickTimer < 0.0f;
}

void SuperKick::EnableButton() {
    if (!SuperKickButton) return;
    bool show = KickConditions();
    // SetActive is called only when the visibility changes, not on each frame.
    if (SuperKickButton->activeSelf() != show) SuperKickButton->SetActive(show);
}

void SuperKick::KickProcessing() {
    // A press made while the conditions fail is dropped, not remembered for later.
    if (!Controls::GetButtonDown(SuperKickAxisName) || !KickConditions()) return;
    // The cooldown runs from the press, not from the blow, so the animation delay is part of the 3
    // seconds.
    kickTimer = KickCooldown;
    isInKickState = true;
    StartAnim();
    Invoke("Kick", TimeOffsetForAnimation);
    StaminaProcessing(true);
}

void SuperKick::StaminaProcessing(bool spendStamina) {
    if (!player) {
        isEnoughStamina = false;
        return;
    }
    CharacterStat& stamina = player->stats.stamina;
    // Having exactly the cost is enough: 50 stamina pays for a kick of 50. The flag is worked out
    // before spending and keeps that value until the next Update.
    isEnoughStamina = stamina.Current >= static_cast<float>(staminaForKick);
    if (spendStamina && isEnoughStamina) stamina.SetAmount(-static_cast<float>(staminaForKick));
}

void SuperKick::StartAnim() {
    if (animationController && animationController->MainAnimator) animationController->MainAnimator->SetTrigger("DoAbility");
}

// ---- each fixed step ----

void SuperKick::FixedUpdate() {
    GroundCheck();
    DistanceCheck();
    // The timer keeps falling below zero while no kick is made; only its sign matters.
    kickTimer -= Time::deltaTime;
}

void SuperKick::GroundCheck() {
    isGrounded = animationController && animationController->AnimOnGround && player && !player->IsSwiming;
}

// Measures to the target's pivot from the player, or from this object when there is no player. A
// distance of exactly 5 still counts. Beyond that the target is dropped, and lowering isAbleToKick
// lets OnTriggerStay choose another.
void SuperKick::DistanceCheck() {
    GameObject* target = lastTarget.get();
    if (!target) {
        // Gone (destroyed or pooled) since it was picked.
        isEnoughClose = false;
        isAbleToKick = false;
        return;
    }
    Vector3 hero = player ? player->transform()->position() : transform()->position();
    distance = Vector3::Distance(target->transform()->position(), hero);
    isEnoughClose = distance <= MaxKickDistance;
    if (!isEnoughClose) {
        lastTarget = nullptr;
        isAbleToKick = false;
    }
}

// ---- targets ----

void SuperKick::OnTriggerStay(Collider& other) {
    // The first collider touched stays the target while isAbleToKick holds, so several overlapping
    // colliders do not take turns.
    if (isAbleToKick) return;
    lastTarget = other.gameObject();
    hitPosition = other.transform()->position();
    isAbleToKick = true;
}

void SuperKick::OnTriggerExit(Collider& other) {
    // Only the chosen target leaving matters. lastTarget is kept, so a blow already scheduled can
    // still find it while it is within range.
    if (!lastTarget || lastTarget.get() != other.gameObject()) return;
    isAbleToKick = false;
    isInKickState = false;
}

// With isAbleToKick lowered, the next trigger contact picks a target afresh.
void SuperKick::Reset() {
    isAbleToKick = false;
    isInKickState = false;
    if (SuperKickButton) SuperKickButton->SetActive(false);
}

// ---- the blow ----

void SuperKick::Sound(TypeOfSound type) {
    if (PointSoundManager* sounds = PointSoundManager::Instance()) sounds->PlaySoundAtPoint(transform()->position(), type, 0.0f);
}

void SuperKick::Kick() {
    GameObject* target = lastTarget.get();
    // The target may have been destroyed, dropped for distance or switched off during the
    // animation delay.
    if (!target || !target->activeInHierarchy()) {
        isInKickState = false;
        return;
    }
    // Read again because the target can have moved since the trigger picked it.
    hitPosition = target->transform()->position();
    Debug::Log("Hero kicks " + target->name);
    Vector3 forward = player ? player->transform()->forward() : transform()->forward();
    HitEntity* owner = player.get();

    auto* entity = target->GetComponent<HitEntity>();
    // Asked before any damage is dealt, since the answer is needed both to credit the kill and to
    // choose the kind of ragdoll.
    bool kills = entity && entity->DeadByDamage(kickDamage);
    if (kills) entity->KilledByAbillity = WeaponNameList::SuperKick;

    // The entity may be null here; the cast then gives null and the later kinds are tried.
    if (auto* human = dynamic_cast<Human*>(entity)) {
        currentMultipler = multipliers.human;
        GameObject* ragdoll = nullptr;
        // The replacement comes before OnHit, and the push goes to the ragdoll it hands back, not
        // to the kicked object. No ragdoll means damage without a push.
        human->ReplaceOnRagdoll(!kills, ragdoll);
        human->OnHit(DamageType::MeleeHit, owner, kickDamage, hitPosition, forward, 0.0f);
        if (ragdoll) Push(ragdoll->GetComponentInChildren<Rigidbody>(), currentMultipler);
        Sound(TypeOfSound::KickHumen);
        isInKickState = false;
        return;
    }

    // A body part carries no status of its own; the hit goes to the entity it reroutes to. If that
    // is not a HumanoidStatusNPC, the search goes on below.
    if (auto* part = target->GetComponent<BodyPartDamageReciever>()) {
        if (auto* status = dynamic_cast<HumanoidStatusNPC*>(part->RerouteEntity.get())) {
            if (status->BaseNPC) {
                BaseControllerNPC* controller = nullptr;
                // The NPC is switched to the Smart controller so that it can take the kicker as a
                // target.
                status->BaseNPC->ChangeController(BaseNPC::NPCControllerType::Smart, controller);
                if (auto* smart = dynamic_cast<SmartHumanoidController*>(controller)) {
                    smart->AddTarget(owner, false);
                    smart->InitBackToDummyLogic();
                }
            }
            if (status->DeadByDamage(kickDamage)) status->KilledByAbillity = WeaponNameList::Ability;
            if (status->Ragdollable) {
                GameObject* ragdoll = nullptr;
                // Passes the health that would be left, worked out before OnHit lowers it: 80
                // health and a kick of 100 give -20.
                status->ReplaceOnRagdoll(status->Health.Current - kickDamage, ragdoll);
                if (Transform* hips = status->GetRagdollHips()) Push(hips->GetComponent<Rigidbody>(), multipliers.human);
            }
            status->OnHit(DamageType::MeleeHit, owner, kickDamage, hitPosition, forward, 0.0f);
            Sound(TypeOfSound::KickHumen);
            isInKickState = false;
            return;
        }
    }

    if (auto* own = target->GetComponent<Rigidbody>()) {
        if (auto* part = target->GetComponent<RagdollDamageReciever>()) {
            RagdollWakeUper* wakeUper = part->rootParent ? part->rootParent->GetComponent<RagdollWakeUper>() : nullptr;
            if (wakeUper && wakeUper->CurrentState != RagdollState::Ragdolled) wakeUper->SetRagdollWakeUpStatus(false);
            // A ragdoll part takes a fixed 1000 instead of kickDamage, and this branch gives no
            // push.
            part->OnHit(DamageType::MeleeHit, owner, 1000.0f, hitPosition, forward, 0.0f);
            Sound(TypeOfSound::KickHumen);
            isInKickState = false;
            return;
        }
        // By default the kicked body itself is pushed. If it or a parent is a body named "hips",
        // that one is pushed instead, so the ragdoll is thrown from its root and not by a limb.
        Rigidbody* pushed = own;
        for (Transform* t = target->transform(); t; t = t->parent()) {
            auto* body = t->GetComponent<Rigidbody>();
            if (!body || t->gameObject()->name != "hips") continue;
            if (auto* wakeUper = t->GetComponentInChildren<RagdollWakeUper>()) wakeUper->DeInitRagdoll(true, true, false);
            Sound(TypeOfSound::KickHumen);
            pushed = body;
            break;
        }
        Push(pushed, multipliers.ragdoll);
        return;
    }

    // Reached when the collider's own object has no rigid body, as with a vehicle's child
    // colliders; the body is then taken from a parent.
    if (auto* body = target->GetComponentInParent<Rigidbody>()) {
        auto* vehicle = body->GetComponent<DrivableVehicle>();
        if (auto* car = dynamic_cast<DrivableCar*>(vehicle)) {
            // Brake torque would hold the wheels against the push.
            for (const Ref<WheelCollider>& wheel : car->wheels)
                if (wheel) wheel->brakeTorque = 0.0f;
            currentMultipler = multipliers.car;
        } else if (auto* motorcycle = dynamic_cast<DrivableMotorcycle*>(vehicle)) {
            if (game::DummyDriver* rider = motorcycle->DummyDriver.get(); rider && rider->HaveDriver()) {
                // Lifting the constraints lets the motorcycle tip over once its rider is thrown
                // off.
                if (Rigidbody* main = motorcycle->MainRigidbody()) main->set_constraints(RigidbodyConstraints::None);
                rider->DropRagdoll(owner, motorcycle->transform()->up(), false, false, 0.0f);
            }
            currentMultipler = multipliers.motorcycle;
        } else if (vehicle) {
            // Tanks, helicopters and walking machines: the heavy-vehicle factor, not whatever the
            // last kick left behind.
            currentMultipler = multipliers.hevyVehicle;
        } else {
            currentMultipler = multipliers.none;
        }
        Sound(TypeOfSound::KickCar);
        Push(body, currentMultipler);
        return;
    }

    if (auto* pseudo = target->GetComponent<PseudoDynamicObject>()) {
        // The prop is made dynamic first, so that there is a body to push; Push accepts null if
        // there is none.
        pseudo->ReplaceOnDynamic(Vector3::zero, Vector3::zero);
        Sound(TypeOfSound::KickObj);
        Push(pseudo->Body(), multipliers.PDO);
        return;
    }
    isInKickState = false;
}

void SuperKick::Push(Rigidbody* r, float multiplier) {
    // Cleared before the checks, so a missing body or a non-finite factor still ends the kick.
    isInKickState = false;
    if (!r || !std::isfinite(multiplier)) return;
    Vector3 direction = transform()->forward() * HorizontalPushForce + transform()->up() * VerticalPushForce;
    // IgnoreMass multiplies by the mass, which cancels the division by mass in the physics step. A
    // body of mass 80 gets 56000 forward and 20000 up before the multiplier, the same acceleration
    // as a body of mass 1 given 700 and 250.
    Vector3 force = direction * (IgnoreMass ? r->mass() : 1.0f) * multiplier;
    // The force acts one unit above this object's origin, not at hitPosition, so it can also spin
    // a body whose centre is elsewhere.
    r->AddForceAtPosition(force, transform()->position() + Vector3::up, ForceMode::Force);
    r->AddTorque(-transform()->up());
}

} // namespace game
