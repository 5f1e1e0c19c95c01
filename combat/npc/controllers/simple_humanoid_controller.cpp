/*
 * Keeps a calm NPC at, or walking to, a single point and swaps in the fighting controller when the
 * NPC is hit. Each frame Update refreshes `isMoving`, turns the body and then sets the walk switch
 * from that flag, so the flag has to be computed first. SetMovePoint only stores the point and
 * raises `movePointChanged`; the flag stays up until LerpLookToPoint finds the body facing the
 * point or nothing to face. The hit subscription starts in Init and is given back in DeInit or on
 * destruction.
 */
#include "combat/npc/controllers/simple_humanoid_controller.h"

#include <cmath>

#include "character/damage/hit_entity.h"
#include "combat/npc/base_npc.h"
#include "combat/npc/base_status_npc.h"
#include "combat/npc/controllers/dummy_npc_sensor.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"

namespace game {

namespace {

// The animator's walk switch, hashed once.
int WalkParameter() {
    static const int id = Animator::StringToHash("Walk");
    return id;
}

} // namespace

void SimpleHumanoidController::Awake() {
    // Bound here, not copied: a pooled copy's slow update calls the copy.
    slowUpdateProc = SlowUpdateProc([this] { SimpleSlowUpdate(); }, 0.3f);
}

void SimpleHumanoidController::OnDestroy() { Unsubscribe(); }

void SimpleHumanoidController::Init(BaseNPC* controlledNPC) {
    BaseControllerNPC::Init(controlledNPC);
    isMoving = false;
    if (!controlledNPC) {
        Debug::LogWarning("SimpleHumanoidController '" + gameObject()->name + "' was given no NPC to drive");
        return;
    }
    MovePoint = controlledNPC->transform()->position();
    // Only one token is stored, so a second Init without a DeInit would otherwise leave an earlier
    // subscription that can no longer be removed.
    Unsubscribe();
    if (BaseStatusNPC* status = controlledNPC->StatusNpc.get()) {
        subscribedStatus_ = status;
        hitToken_ = status->OnHitEvent.Subscribe(this, &SimpleHumanoidController::BecomeSmartOnHit);
    }
    transform()->set_localPosition(Vector3::zero);
    transform()->set_localEulerAngles(Vector3::zero);
}

void SimpleHumanoidController::DeInit() {
    Unsubscribe();
    BaseControllerNPC::DeInit();
}

void SimpleHumanoidController::Unsubscribe() {
    // The status is remembered apart from the NPC link, so the token goes back to the event it
    // came from. Clearing it makes a second call do nothing.
    if (HitEntity* status = subscribedStatus_.get()) status->OnHitEvent.Unsubscribe(hitToken_);
    subscribedStatus_ = nullptr;
    hitToken_ = 0;
}

void SimpleHumanoidController::SetMovePoint(const Vector3& newPoint) {
    MovePoint = newPoint;
    movePointChanged = true;
}

bool SimpleHumanoidController::ObstacleAllowsMoving() const {
    const DummyNPCSensor* sensor = ObstacleSensor.get();
    // Without a sensor the way counts as free.
    return !sensor || sensor->CanMove();
}

void SimpleHumanoidController::RefreshMoving() {
    BaseNPC* npc = CurrentControlledNpc.get();
    isMoving = npc && Vector3::Distance(npc->transform()->position(), MovePoint) > StoppingDistance &&
               ObstacleAllowsMoving();
}

void SimpleHumanoidController::Update() {
    if (!isInited_) return;
    if (!CurrentControlledNpc) return;
    RefreshMoving();
    if (movePointChanged) LerpLookToPoint(MovePoint, 0.02f);
    if (isMoving) MoveToPoint(MovePoint);
    else StayOnPosition();
    slowUpdateProc.ProceedOnFixedUpdate();
}

void SimpleHumanoidController::SimpleSlowUpdate() {
    if (isInited_ && isMoving) LerpLookToPoint(MovePoint, 0.5f);
}

void SimpleHumanoidController::LerpLookToPoint(const Vector3& point, float rotationParametr) {
    BaseNPC* npc = CurrentControlledNpc.get();
    if (!npc) return;
    Transform* self = transform();
    const Vector3 from = self->position();
    // Taking the controller's own height makes `way` horizontal, so LookAt below yields a turn
    // without tilt.
    const Vector3 level(point.x, from.y, point.z);
    const Vector3 way = level - from;
    // The limit is on the squared length: 1e-8 stands for a distance of 0.0001 units.
    if (!std::isfinite(way.x) || !std::isfinite(way.z) || way.sqrMagnitude() < 1e-8f) {
        // Standing on the point (or given no usable one): there is nothing to face.
        movePointChanged = false;
        return;
    }
    // This object serves as the pointer: it looks straight at the point, and its rotation is the
    // goal the body approaches by a fraction. Both rotations are read before the body turns.
    self->LookAt(level);
    Transform* body = npc->transform();
    const Quaternion current = body->rotation();
    const Quaternion wanted = self->rotation();
    // Each step covers only part of the remaining angle, so the turn slows down near its goal; the
    // 0.01 degree tolerance is what ends it.
    if (Quaternion::Angle(current, wanted) > 0.01f) body->set_rotation(Quaternion::Lerp(current, wanted, rotationParametr));
    else movePointChanged = false;
}

void SimpleHumanoidController::MoveToPoint(const Vector3& point) {
    MovePoint = point;
    BaseNPC* npc = CurrentControlledNpc.get();
    if (Animator* animator = npc ? npc->NPCAnimator.get() : nullptr) animator->SetBool(WalkParameter(), true);
}

void SimpleHumanoidController::StayOnPosition() {
    BaseNPC* npc = CurrentControlledNpc.get();
    if (Animator* animator = npc ? npc->NPCAnimator.get() : nullptr) animator->SetBool(WalkParameter(), false);
}

void SimpleHumanoidController::BecomeSmartOnHit(HitEntity* disturber) {
    BaseNPC* npc = CurrentControlledNpc.get();
    if (!npc) return;
    // The switch de-initialises this controller (and returns it to the pool): keep what is
    // needed on the stack.
    const Ref<HitEntity> hitter(disturber);
    BaseControllerNPC* controller = npc->ChangeController(BaseNPC::NPCControllerType::Smart);
    if (auto* smart = dynamic_cast<SmartHumanoidController*>(controller)) {
        // This arms the way back: without it `changeOnDummy` stays false and the fighter's
        // SlowUpdate does not reach SearchNearby, where it gives the NPC back.
        smart->InitBackToDummyLogic();
        // A hitter that is gone or friendly is refused there, but the NPC has become a fighter all
        // the same.
        smart->AddPersonalTarget(hitter.get());
    }
}

} // namespace game
