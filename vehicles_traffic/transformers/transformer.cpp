/*
 * Runs a robot's change into a pooled car and back as two coroutines, both started by one request
 * that checks form, cooldown and room. RobotToCar plays the animation, fetches the car, ties its
 * health to the robot's and parents the robot to it. CarToRobot detaches the robot, gives the car
 * back and then plays the same animation the other way. currentForm and transformating steer the
 * frame and physics callbacks, so code that ends a change early has to settle both. DeInit,
 * ResetToRobotForm and OnCarReturned can cut in during a wait and stop the coroutines before they
 * alter that state.
 */
#include "vehicles_traffic/transformers/transformer.h"

#include <algorithm>
#include <cmath>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/effects/camera_effects.h"
#include "camera_input/effects/effect_manager.h"
#include "camera_input/input/game_input.h"
#include "camera_input/input/input_manager.h"
#include "character/collision_guards/dont_go_through_things.h"
#include "character/damage/hit_entity.h"
#include "character/hero/animation_controller.h"
#include "character/vehicles/player_interactions_manager.h"
#include "combat/npc/base_controller_npc.h"
#include "combat/npc/base_npc.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"
#include "core/layers.h"
#include "core/pool/pool_manager.h"
#include "core/sound/point_sound_manager.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/transformers/car_transformer.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"

namespace game {

namespace {

const char* const SpeedMultiplerName = "SpeedMultipler";
const char* const TransformatingName = "Transformating";

void PlayAt(const Vector3& position, TypeOfSound type) {
    if (PointSoundManager* sounds = PointSoundManager::Instance()) sounds->PlaySoundAtPoint(position, type, 0.0f);
}

// Whether `collider` is one of `root`'s own (on it or below it).
bool OwnCollider(const Collider* collider, const platform::Transform* root) {
    // Climbs from the collider's transform through its parents until it meets root. A null
    // collider has nothing to climb and counts as foreign, so the space checks treat it as an
    // obstacle.
    for (const platform::Transform* t = collider ? collider->transform() : nullptr; t; t = t->parent())
        if (t == root) return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------- set-up

void Transformer::Start() { Init(currentForm); }

void Transformer::Init(TransformerForm form) {
    // Repeated calls do nothing until DeInit, or the car adoption in Transform, clears inited.
    // References already assigned are kept; only empty ones are looked up.
    if (inited) return;
    const int terrain = LayerMask::NameToLayer("Terrain");
    // NameToLayer gives -1 for an unknown layer, which must not be used as a shift count. The mask
    // is then 0 and the space check leaves out no layer.
    bigDynamicLayer = terrain >= 0 ? 1 << terrain : 0;
    if (robotModel) robotModel->SetActive(true);
    currentForm = form;
    if (!mainAnimator) mainAnimator = GetComponent<Animator>();
    if (GameObject* model = transformationModel.get()) {
        if (!transformAnimator) transformAnimator = model->GetComponentInChildren<Animator>(true);
        model->SetActive(false);
    }
    if (!mainController) mainController = GetComponent<game::AnimationController>();
    if (!baseNpc) baseNpc = GetComponentInParent<BaseNPC>();
    if (BoxCollider* collider = transformationCollider.get()) {
        // Grows from nothing while the robot turns into a car. The authored size is taken the
        // first time only: a later set-up (after a death) would find the shrunk one.
        if (!colliderTaken_) {
            trColSize = collider->size();
            trColCenter = collider->center();
            colliderTaken_ = true;
        }
        collider->set_size(Vector3::zero);
        collider->set_center(Vector3::zero);
        collider->set_enabled(false);
    }
    if (!owner) owner = GetComponent<HitEntity>();
    if (!dontGoThroughThings) dontGoThroughThings = GetComponent<DontGoThroughThings>();
    if (!rb) rb = GetComponent<Rigidbody>();
    inited = true;
    if (DebugLog) Debug::Log("Заинициэйтился");
}

void Transformer::DeInit() {
    // Read before the flag is cleared below, because it decides whether the robot has to be
    // brought back into view.
    const bool cutShort = transformating;
    StopAllCoroutines();
    transformating = false;
    if (transformationCollider) transformationCollider->set_enabled(false);
    if (transformationModel) transformationModel->SetActive(false);
    inited = false;
    // A robot stopped half-way is never left hidden or frozen.
    if (cutShort && currentForm == TransformerForm::Robot) {
        Debug::LogWarning(gameObject()->name + ": a transformation was cut short; the robot stays a robot");
        RestoreRobot();
    }
}

void Transformer::OnDestroy() {
    // The car can outlive this robot, so its damage event must not keep a handler that points
    // here.
    if (VehicleStatus* status = carStatus_.get()) status->DamageEvent.Unsubscribe(carDamageToken_);
}

// ---------------------------------------------------------------- each frame and step

void Transformer::Update() {
    // Only a fresh press counts. The input isn't polled during a transformation, so actionHeld_
    // keeps its value from before, and a button held down all the way through doesn't start the
    // next change when this one ends.
    if (isPlayer && inited && !transformating) {
        bool pressed = false;
        if (InputManager* input = InputManager::Instance()) {
            try {
                pressed = input->GetInput<bool>(InputType::Action, false);
            } catch (const Failure& failure) {
                Debug::LogWarning(failure.what());
            }
        }
        if (pressed && !actionHeld_) Transform();
        actionHeld_ = pressed;
    }
    // Root motion is off for the length of a change, so the animation can't move the robot while
    // the coroutines control where it stands.
    if (Animator* animator = mainAnimator.get()) animator->applyRootMotion = !transformating;
}

void Transformer::FixedUpdate() {
    BoxCollider* collider = transformationCollider.get();
    // Growth applies to the robot-to-car direction only: currentForm stays Robot until the car
    // exists, and the collider is enabled only once the T-pose wait is over. In CarToRobot the
    // form still reads Car, so nothing grows.
    if (!transformating || currentForm != TransformerForm::Robot || !collider || !collider->enabled()) return;
    const float length = timeToTransformation > 0.0f ? timeToTransformation : 1.0f;
    // Linear growth, clamped so a late step can't overshoot the authored box. With the default
    // 3.54 seconds, 1.77 seconds after the start t is 0.5 and the box has half its size and half
    // its centre offset.
    const float t = std::clamp((Time::time - transformationStartTime) / length, 0.0f, 1.0f);
    collider->set_size(trColSize * t);
    collider->set_center(trColCenter * t);
}

void Transformer::OnCollisionEnter(const Collision& collision) {
    if (collision.contacts.empty() || !collision.collider) return;
    const int layer = collision.collider->gameObject()->layer;
    if (layer == layers::Terrain) return;
    const ContactPoint& contact = collision.contacts.front();
    // Only the speed along the contact normal counts, so a glancing scrape stays quiet. A relative
    // speed of 20 at 60 degrees to the normal gives 10: above 7 but below 30, hence the ordinary
    // CarHit sound for a small object without a rigidbody.
    const float impact = std::abs(Vector3::Dot(collision.relativeVelocity, contact.normal));
    if (layer == layers::Character) {
        if (impact > relativeSpeedForHitSmallDynamic) PlayAt(contact.point, TypeOfSound::CarHitHuman);
    } else if (layer == layers::SmallDynamic && !collision.collider->attachedRigidbody()) {
        if (impact >= relativeSpeedForStrongHit) PlayAt(contact.point, TypeOfSound::StrongCarHit);
        else if (impact > relativeSpeedForHitSmallDynamic) PlayAt(contact.point, TypeOfSound::CarHit);
    }
}

// ---------------------------------------------------------------- requests

void Transformer::Transform() { Transform(nullptr, nullptr); }

void Transformer::Transform(GameObject* existingCar, HitEntity* target) {
    // The attempt time is stored before the room checks, so a refused attempt starts the cooldown
    // too and the fail sound can't be repeated every frame. Calls rejected here are silent and
    // leave the time as it was.
    if (transformating || Time::time - transformationTryTime < transformationTryCD) return;
    transformationTryTime = Time::time;
    bool started = false;
    if (currentForm == TransformerForm::Car && EnoughSpaceForRobot()) {
        if (existingCar) {
            // A robot for a car already on the road: it takes that car as its own.
            inited = false;
            Init(TransformerForm::Robot);
            currentForm = TransformerForm::Car;
            car = existingCar;
        }
        started = true;
        StartCoroutine(CarToRobot(target));
    } else if (currentForm == TransformerForm::Robot && EnoughSpaceForCar()) {
        started = true;
        StartCoroutine(RobotToCar());
    } else if (DebugLog || IsHero()) {
        Debug::Log(gameObject()->name + ": no room to transform");
    }
    PlayAt(transform()->position(), started ? TypeOfSound::TransformationMain : TypeOfSound::Fail);
}

bool Transformer::EnoughSpaceForCar() {
    BoxCollider* collider = transformationCollider.get();
    if (!collider) return true;
    platform::Transform* t = collider->transform();
    // Uses the authored size and centre saved by Init, since the live collider has been shrunk to
    // zero. OverlapBox wants half extents: a size of (2, 1.5, 4) at scale 1 becomes (1, 0.75, 2).
    const Vector3 centre = t->position() + t->rotation() * trColCenter;
    const Vector3 half = Vector3::Scale(t->localScale(), trColSize) / 2.0f;
    // Terrain is masked out because a car-sized box standing on the ground would normally touch it
    // and make every attempt fail. Triggers don't block, and neither do the robot's own colliders.
    for (Collider* other : Physics::OverlapBox(centre, half, t->rotation(), SpaceCheckMask & ~bigDynamicLayer,
                                               QueryTriggerInteraction::Ignore))
        if (!OwnCollider(other, transform())) return false;
    return true;
}

bool Transformer::EnoughSpaceForRobot() {
    GameObject* form = car.get();
    platform::Transform* parent = transform()->parent();
    // With no car held or no parent to leave, there is no exit spot to measure and the check
    // passes.
    if (!form || !parent) return true;
    platform::Transform* carTransform = form->transform();
    // The spot where PlaceBesideCar will put the robot, raised by 0.2 so the ray doesn't start in
    // the ground. The ray is 4 long, so it looks for obstacles up to 4.2 above that spot.
    const Vector3 origin = carTransform->position() - carTransform->rotation() * carOffset + Vector3::up * 0.2f;
    // All hits are examined, not just the nearest, because the ray may first pass through the car
    // being left, whose own colliders are skipped.
    for (const RaycastHit& hit : Physics::RaycastAll(origin, Vector3::up, RobotSpaceRayLength, SpaceCheckMask,
                                                     QueryTriggerInteraction::Ignore))
        if (!OwnCollider(hit.collider.get(), carTransform)) return false;
    return true;
}

// ---------------------------------------------------------------- robot to car

Routine Transformer::RobotToCar() {
    // Set before the first wait, so further requests are turned away while the coroutine is
    // suspended.
    transformating = true;
    if (IsHero()) {
        LookIK(false);
        if (CameraManager* cameras = CameraManager::Instance())
            if (CameraMode* mode = cameras->GetCurrentCameraMode()) mode->SetCameraConfigMode("Default");
        if (EffectManager* effects = EffectManager::Instance())
            if (CameraEffect* shake = effects->Create(CameraEffects::Type::SprintShake)) shake->Stop();
    }
    // The animator is still enabled here, which gives it time to reach the pose before it is
    // frozen and the models are swapped.
    co_await WaitForSeconds(timeToTPose);

    if (Animator* animator = mainAnimator.get()) animator->set_enabled(false);
    // Taken after the pose wait, because FixedUpdate measures the collider's growth from this
    // moment.
    transformationStartTime = Time::time;
    if (BoxCollider* collider = transformationCollider.get()) {
        // Zeroed before enabling, so a box left large by an earlier change can't push nearby
        // objects at full size at once.
        collider->set_size(Vector3::zero);
        collider->set_center(Vector3::zero);
        collider->set_enabled(true);
    }
    SetKinematic(true);
    if (robotModel) robotModel->SetActive(false);
    if (transformationModel) transformationModel->SetActive(true);
    // One animation serves both directions: the negated speed plays it towards the car, and
    // CarToRobot uses the plain value.
    SetTransformAnimation(-animationDirection, true);
    co_await WaitForSeconds(timeToTransformation);

    SetTransformAnimation(-animationDirection, false);
    if (transformationModel) transformationModel->SetActive(false);
    // The box must be gone before the car appears in the same place, or the two would overlap and
    // be pushed apart.
    if (transformationCollider) transformationCollider->set_enabled(false);
    GameObject* form = nullptr;
    // A missing template, a pool failure and an empty result all leave form null and meet in the
    // fallback below. currentForm has not changed yet, so undoing the change only means showing
    // the robot again.
    if (carPrefab) {
        try {
            form = PoolManager::Instance().GetFromPool(carPrefab.get(), CarPlace(), transform()->rotation());
        } catch (const Failure& failure) {
            Debug::LogError(gameObject()->name + ": no car form: " + failure.what());
        }
    }
    if (!form) {
        // Nothing to ride in: the robot stays a robot.
        Debug::LogWarning(gameObject()->name + ": a robot without its car form stays a robot");
        RestoreRobot();
        transformating = false;
        co_return;
    }
    currentForm = TransformerForm::Car;
    if (IsHero()) ExitAnimation(false);
    ShareStatus(form);
    if (Rigidbody* carBody = form->GetComponent<Rigidbody>(); carBody && rb) carBody->set_velocity(rb->velocity());
    car = form;
    // Keeps the world position. From here on the hidden robot is carried along by the car, which
    // is why it must be detached before the car goes back to the pool.
    transform()->SetParent(form->transform(), true);
    if (IsHero()) {
        if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
            if (auto* vehicle = form->GetComponent<DrivableVehicle>()) interactions->InstantEnterVehicle(vehicle, true);
        ExitAnimation(true);
        Debug::Log("The hero turns into his car form, " + form->name);
    } else {
        // Keeps the NPC's own controller from acting while its body is hidden in the car.
        NpcControllerEnabled(false);
    }
    transformating = false;
}

void Transformer::ShareStatus(GameObject* form) {
    if (auto* marker = form->GetComponent<CarTransformer>()) marker->standsForRobot = true;
    auto* vehicle = form->GetComponent<DrivableVehicle>();
    VehicleStatus* status = vehicle ? vehicle->GetVehicleStatus() : form->GetComponentInChildren<VehicleStatus>(true);
    if (status) {
        HitEntity* robot = owner.get();
        // Saved before the robot's meter overwrites it, so ReleaseCar can restore it. Say the
        // car's maximum is 200 and the robot has 60 of 100: the car rides with 60 of 100, a hit of
        // 25 leaves both at 35, and on release the car is back at 200 of 200.
        carStatusMax_ = status->Health.Max;
        if (robot) {
            status->Health = robot->Health;
            status->Defence = robot->Defence;
            status->Faction = robot->Faction;
        }
        carStatus_ = status;
        carDamageToken_ = status->DamageEvent.Subscribe(this, &Transformer::OnCarDamaged);
    }
    releasing_ = false;
    try {
        // Lets the robot escape if something other than ReleaseCar sends the car to the pool. A
        // failure to register is tolerated and the ride goes on.
        PoolManager::Instance().AddBeforeReturnEvent(form, PoolEventProcessor::PoolEvent(this, &Transformer::OnCarReturned));
    } catch (const Failure&) {
    }
}

void Transformer::OnCarDamaged(float, HitEntity* attacker) {
    HitEntity* robot = owner.get();
    VehicleStatus* status = carStatus_.get();
    if (!robot || !status) return;
    // The car's meter is the robot's: the robot has what the car has left.
    robot->Health.Current = status->Health.Current;
    if (status->IsDead() && !robot->IsDead()) robot->Die(attacker);
}

// ---------------------------------------------------------------- car to robot

Routine Transformer::CarToRobot(Ref<HitEntity> target) {
    transformating = true;
    // Collisions go off first, since the robot is about to be unparented and placed right next to
    // the car.
    SetKinematic(true);
    if (IsHero()) LookIK(false);
    else NpcControllerEnabled(false);
    if (robotModel) robotModel->SetActive(false);
    if (transformationModel) transformationModel->SetActive(true);
    SetTransformAnimation(animationDirection, true);

    if (IsHero()) {
        ExitAnimation(true);
        if (DontGoThroughThings* guard = dontGoThroughThings.get()) guard->SetPrevPostion();
        if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
            interactions->InstantExitVehicle(true);
    }
    // The order matters: the hero leaves the vehicle, the robot is detached so it isn't pooled
    // along with its parent, its place is worked out while the car is still there, and only then
    // is the car released.
    transform()->SetParent(nullptr, true);
    if (GameObject* form = car.get()) {
        PlaceBesideCar(form->transform());
        ReleaseCar(form);
    }
    // The robot has no car while the animation plays. A reset during the wait therefore skips the
    // release and just shows the robot.
    car = nullptr;
    if (DebugLog) Debug::Log("Начал проигрывать трансформацию");
    co_await WaitForSeconds(timeToTransformation);

    if (DebugLog) Debug::Log("Закончил проигрывать трансформацию");
    SetTransformAnimation(animationDirection, false);
    RestoreRobot();
    if (IsHero()) {
        LookIK(true);
        ExitAnimation(false);
        Debug::Log("The hero is a robot again");
    } else {
        NpcControllerEnabled(true);
        BaseNPC* npc = baseNpc.get();
        // The target is looked up after the wait and may be gone by then, in which case the robot
        // keeps its current controller. The same holds when no target was given.
        if (HitEntity* hunted = target.get(); hunted && npc) {
            try {
                if (auto* smart = dynamic_cast<SmartHumanoidController*>(npc->ChangeController(BaseNPC::NPCControllerType::Smart))) {
                    smart->AddTarget(hunted, false);
                    smart->InitBackToDummyLogic();
                }
            } catch (const Failure& failure) {
                Debug::LogError(gameObject()->name + ": cannot hunt: " + failure.what());
            }
        }
    }
    transformating = false;
}

void Transformer::ResetToRobotForm() {
    // A suspended coroutine must not resume after the reset, where it could hide the robot again
    // or fetch another car.
    StopAllCoroutines();
    transformating = false;
    if (currentForm == TransformerForm::Car) {
        if (IsHero()) {
            ExitAnimation(true);
            if (DontGoThroughThings* guard = dontGoThroughThings.get()) guard->SetPrevPostion();
            // The check on inVehicle matters when CarToRobot was stopped halfway: currentForm
            // still reads Car, but the hero has already left.
            if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
                interactions && interactions->inVehicle)
                interactions->InstantExitVehicle(true);
        }
        transform()->SetParent(nullptr, true);
        if (GameObject* form = car.get()) {
            PlaceBesideCar(form->transform());
            ReleaseCar(form);
        }
        if (IsHero()) ExitAnimation(false);
        else NpcControllerEnabled(true);
    }
    car = nullptr;
    RestoreRobot();
}

void Transformer::PlaceBesideCar(platform::Transform* carTransform) {
    // Undoes CarPlace. With an offset of (0, 0.5, 1), a car at (10, 0.5, 6) facing along z puts
    // the robot at (10, 0, 5).
    const Vector3 place = carTransform->position() - carTransform->rotation() * carOffset;
    Vector3 heading = Vector3::ProjectOnPlane(carTransform->forward(), Vector3::up);
    // A car standing on its nose has almost no heading on the ground plane, and LookRotation needs
    // a real direction. The negated comparison also catches NaN, which would pass a plain
    // less-than test.
    if (!(heading.sqrMagnitude() > 1e-6f) || !std::isfinite(heading.x)) heading = Vector3::forward;
    const Quaternion facing = Quaternion::LookRotation(heading.normalized(), Vector3::up);
    transform()->set_position(place);
    transform()->set_rotation(facing);
    // The body gets the same pose as the transform, so physics doesn't carry on from the old
    // place.
    if (Rigidbody* body = rb.get()) {
        body->set_position(place);
        body->set_rotation(facing);
    }
}

void Transformer::ReleaseCar(GameObject* form) {
    // Returning the car can trigger OnCarReturned, which would treat it as a car lost under the
    // robot. The flag makes that handler leave at once.
    releasing_ = true;
    if (auto* marker = form->GetComponent<CarTransformer>()) marker->standsForRobot = false;
    // An adopted traffic car never went through ShareStatus, so carStatus_ is empty and its health
    // is left alone.
    if (VehicleStatus* status = carStatus_.get()) {
        status->DamageEvent.Unsubscribe(carDamageToken_);
        // A meter of its own again: the pooled car no longer stands for the robot.
        status->Health.Max = carStatusMax_ > 0.0f ? carStatusMax_ : status->Health.Max;
        status->Health.Current = status->Health.Max;
    }
    carStatus_ = nullptr;
    bool pooled = false;
    try {
        pooled = PoolManager::Instance().ReturnToPool(form);
    } catch (const Failure&) {
    }
    // A car the pool doesn't take back, whether it refuses or throws, is destroyed so it doesn't
    // stay in the scene.
    if (!pooled) Destroy(form);
    releasing_ = false;
}

void Transformer::OnCarReturned(GameObject* form) {
    // Ignores deliberate releases and cars this robot no longer holds, since a hook may still be
    // attached to a car it left earlier.
    if (releasing_ || car.get() != form) return;
    // The car form goes away under the robot (wrecked, or taken back by traffic): the robot
    // climbs out at once rather than go into the pool with it.
    Debug::LogWarning(gameObject()->name + ": the car form went away; back to robot form");
    StopAllCoroutines();
    transformating = false;
    if (VehicleStatus* status = carStatus_.get()) status->DamageEvent.Unsubscribe(carDamageToken_);
    carStatus_ = nullptr;
    if (auto* marker = form->GetComponent<CarTransformer>()) marker->standsForRobot = false;
    if (IsHero())
        if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
            interactions && interactions->inVehicle)
            interactions->InstantExitVehicle(true);
    // This runs before the car is pooled, so its transform can still be used to place the robot.
    // The car isn't returned from here because the pool is already taking it.
    transform()->SetParent(nullptr, true);
    PlaceBesideCar(form->transform());
    car = nullptr;
    RestoreRobot();
    if (!IsHero()) NpcControllerEnabled(true);
}

void Transformer::RestoreRobot() {
    // The common end of every path back to robot form, harmless to repeat. It doesn't touch
    // transformating; callers clear that themselves.
    if (robotModel) robotModel->SetActive(true);
    if (transformationModel) transformationModel->SetActive(false);
    if (transformationCollider) transformationCollider->set_enabled(false);
    if (Animator* animator = mainAnimator.get()) animator->set_enabled(true);
    currentForm = TransformerForm::Robot;
    SetKinematic(false);
}

// ---------------------------------------------------------------- helpers

Vector3 Transformer::CarPlace() const {
    const platform::Transform* t = transform();
    // The sum along the three axes equals the rotation applied to carOffset, the term
    // PlaceBesideCar subtracts.
    return t->position() + t->right() * carOffset.x + t->up() * carOffset.y + t->forward() * carOffset.z;
}

bool Transformer::IsHero() const { return isPlayer; }

void Transformer::LookIK(bool on) {
    if (game::AnimationController* controller = mainController.get()) controller->useIKLook = on;
}

void Transformer::ExitAnimation(bool start) {
    game::AnimationController* controller = mainController.get();
    if (!controller) return;
    if (start) controller->ExitAnimStart();
    else controller->ExitAnimEnd();
}

void Transformer::NpcControllerEnabled(bool enabled) {
    BaseNPC* npc = baseNpc.get();
    if (BaseControllerNPC* controller = npc ? npc->CurrentController() : nullptr) controller->set_enabled(enabled);
}

void Transformer::SetKinematic(bool kinematic) {
    Rigidbody* body = rb.get();
    if (!body) return;
    body->set_isKinematic(kinematic);
    // Hidden inside its car or turning, the robot's own body touches nothing: it would shove
    // the car it rides in.
    body->set_detectCollisions(!kinematic);
    // Speeds are cleared only on the way in, so the body starts from rest when it is freed again.
    if (kinematic) {
        body->set_velocity(Vector3::zero);
        body->set_angularVelocity(Vector3::zero);
    }
}

void Transformer::SetTransformAnimation(float speed, bool running) {
    Animator* animator = transformAnimator.get();
    // An animator that isn't initialised, as on a model that has never been active, can't take
    // parameters, so the call is skipped.
    if (!animator || !animator->isInitialized()) return;
    animator->SetFloat(SpeedMultiplerName, speed);
    animator->SetBool(TransformatingName, running);
}

} // namespace game
