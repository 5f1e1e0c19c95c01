/*
 * Turns a waypoint or the move stick into a target point and walks the character there, attacking
 * an enemy found at the waypoint. Each Update reads the input, passes an accepted point through
 * SetTarget to the navigation agent, then gives the smoothed direction to the agent's next corner
 * to the animation controller. The target and the enemy persist between frames, so the walk goes
 * on after the input ends. Awake or Activate must run first, because they put the target at the
 * character's own place.
 */
#include "character/debug/ai_controller.h"

#include "camera_input/camera/camera_manager.h"
#include "camera_input/input/game_input.h"
#include "camera_input/input/input_manager.h"
#include "character/damage/hit_entity.h"
#include "character/hero/animation_controller.h"
#include "character/people/human.h"
#include "combat/registry/entity_manager.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace game {

// A copy takes only the four tuning values. Its component references stay unset, so its Awake
// looks them up on its own object, and its target, filter and flags start from their defaults.
AIController::AIController(const AIController& other)
    : Behaviour(other), AttackDistance(other.AttackDistance), TargetChangeTolerance(other.TargetChangeTolerance),
      Speed(other.Speed), TargetLookOffset(other.TargetLookOffset) {}

void AIController::Awake() {
    if (!agent) agent = GetComponent<NavMeshAgent>();
    if (!animController) animController = GetComponent<AnimationController>();
    if (!human) human = GetComponent<Human>();
    if (NavMeshAgent* a = agent.get()) {
        // The agent plans the way; the animation controller moves the body.
        a->updatePosition = false;
        a->updateRotation = false;
    }
    // With the target at its own place the character stands still until SetTarget accepts a point.
    targetPos = transform()->position();
}

void AIController::Activate(bool status) {
    set_enabled(status);
    if (NavMeshAgent* a = agent.get()) a->set_enabled(status);
    targetPos = transform()->position();
    // Clearing the flag lets the next SetTarget through even when its point lies within the
    // tolerance of this place.
    hasTarget_ = false;
}

void AIController::SetTarget(const Vector3& point) {
    // Small changes don't cause a new path. With a tolerance of 1 and a target at x = 10, a point
    // at 10.6 is ignored and one at 11.5 is taken. The comparison is with the last accepted point,
    // so slow drift still gets through once it adds up.
    if (hasTarget_ && Vector3::Distance(point, targetPos) <= TargetChangeTolerance) return;
    targetPos = point;
    hasTarget_ = true;
    NavMeshAgent* a = agent.get();
    if (a && a->isOnNavMesh()) a->SetDestination(point);
}

Vector3 AIController::StickDirection(const Vector2& stick) const {
    CameraManager* cameras = CameraManager::Instance();
    Camera* camera = cameras ? cameras->VelmoCamera.get() : nullptr;
    Vector3 forward = camera ? camera->transform()->forward() : Vector3::forward;
    Vector3 right = camera ? camera->transform()->right() : Vector3::right;
    forward.y = 0.0f;
    right.y = 0.0f;
    // The axes are flattened before they are normalized, so a camera looking down doesn't shorten
    // the forward part. The last normalize drops the stick's strength: half a push gives the same
    // direction as a full one.
    const Vector3 direction = forward.normalized() * stick.y + right.normalized() * stick.x;
    return direction.normalized();
}

void AIController::Update() {
    if (!inputManager) inputManager = InputManager::Instance();
    InputManager* input = inputManager.get();
    if (!input) return;
    Transform* t = transform();

    if (input->GetInput<bool>(InputType::Reset, false)) {
        if (Human* character = human.get()) character->Resurrect();
        if (CameraManager* cameras = CameraManager::Instance())
            cameras->SetMode(cameras->ActivateModeOnStart.get(), false);
    }

    // A valid waypoint wins over the stick in the same frame and overwrites the enemy.
    if (input->GetInput(InputType::WaypointPos).Valid) {
        const Vector3 point = input->GetInput<Vector3>(InputType::WaypointPos, t->position());
        enemyTarget = EntityManager::Instance().Find(point, EnemySearchRadius, "Player");
        stickMove = false;
        SetTarget(point);
    } else {
        const GameInput* preset = input->GetInputPresetCurrent();
        const bool pointAndClick =
            preset && (preset->PresetType() == InputPreset::RPG || preset->PresetType() == InputPreset::RTS);
        const Vector2 stick = input->GetInput<Vector2>(InputType::Move, Vector2::zero);
        // A released stick sets no new target, so the character walks on to the last point.
        if (pointAndClick && input->GetInput(InputType::Move).Valid && stick.sqrMagnitude() > 0.0f) {
            stickMove = true;
            SetTarget(t->position() + StickDirection(stick) * StickMoveDistance);
        }
    }

    // The enemy under the click: attacked and aimed at when close, dropped once dead.
    attackEnemy = false;
    HitEntity* enemy = enemyTarget.get();
    if (enemy && enemy->IsDead()) {
        enemyTarget = nullptr;
        enemy = nullptr;
    }
    Vector3 lookPos = t->position() + t->forward() * 10.0f + Vector3::up * TargetLookOffset;
    if (enemy && Vector3::Distance(t->position(), enemy->transform()->position()) <= AttackDistance) {
        attackEnemy = true;
        lookPos = enemy->transform()->position() + Vector3::up * AimHeight;
        if (Human* character = human.get()) character->Attack(enemy);
    }

    // The smoothed way to the agent's next corner while the target is more than 1 away.
    Vector3 move = Vector3::zero;
    NavMeshAgent* a = agent.get();
    // The agent doesn't move the body, so its own simulated position must be pulled to the body
    // each frame or the two would drift apart.
    if (a && a->isOnNavMesh()) a->set_nextPosition(t->position());
    Vector3 toTarget = targetPos - t->position();
    // Height doesn't count: a target 3 above and 0.5 aside is already reached.
    toTarget.y = 0.0f;
    if (toTarget.sqrMagnitude() > 1.0f) {
        Vector3 steer = (a && a->isOnNavMesh() && a->hasPath() ? a->steeringTarget() : targetPos) - t->position();
        steer.y = 0.0f;
        const Vector3 direction = steer.normalized();
        velocityFilter.AddSample(Vector2(direction.x, direction.z));
        const Vector2 smooth = velocityFilter.GetValue();
        move = Vector3(smooth.x, 0.0f, smooth.y);
    } else {
        // Old samples would otherwise bend the first steps of the next walk.
        velocityFilter.Reset(Vector2::zero);
    }
    lastMove_ = move;

    AnimationController* animation = animController.get();
    if (!animation) return;
    AnimationController::Input drive;
    drive.camMove = move;
    drive.inputMove = Vector3(move.x, move.z, 0.0f);
    drive.lookPos = lookPos;
    animation->Move(drive);
}

} // namespace game
