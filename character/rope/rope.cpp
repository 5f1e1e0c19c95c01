/*
 * Runs the drawn rope as a small state machine. A shot stores its target, builds a curve for the
 * current distance and starts the clock; Update then moves through increasing and straightening. A
 * hit stays in decreasing, a two-point line that tracks the target until Disable or Decrease is
 * called, while a miss goes on to dragDecreasing and is hidden. While a rope is out, Update puts
 * the transform back at the hook and turns it to the target before the state's own step.
 */
#include "character/rope/rope.h"

#include <cmath>

namespace game {

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

void Rope::Start() {
    state = State::disabled;
    Prepare();
    Show(false);
}

// Fills only what is still empty, so each shot can call it again and works even before Start has
// run.
void Rope::Prepare() {
    if (!lr) lr = GetComponent<LineRenderer>();
    if (lr && !mat) mat = lr->sharedMaterial();
    if (!maker) maker = std::make_shared<RopePointsMaker>(0.6283185f, 0.1f, 20.0f, 0.1f);
}

Vector3 Rope::Target() const {
    if (movingTarget) return movingTarget->position() + offset;
    return staticTarget;
}

void Rope::PlaceAtHook() {
    // The move comes first because the heading is measured from the new position, and after a miss
    // Target() itself depends on this transform.
    if (HookPlaceholder) transform()->set_position(HookPlaceholder->position());
    Vector3 toTarget = Target() - transform()->position();
    // A target at the hook itself (or a broken one) keeps the last heading.
    if (Finite(toTarget) && toTarget.sqrMagnitude() > 1e-8f) transform()->set_rotation(Quaternion::LookRotation(toTarget));
}

void Rope::Show(bool on) {
    if (lr) lr->set_enabled(on);
}

void Rope::LoadPoints(const std::vector<Vector3>& points) {
    if (!lr) return;
    // The points are local to the rope, so PlaceAtHook carries and turns the whole curve by
    // changing the transform alone.
    lr->useWorldSpace = false;
    lr->set_positionCount(static_cast<int>(points.size()));
    lr->SetPositions(points);
}

void Rope::SetProgress(float value) {
    if (mat) mat->SetFloat(ProgressProperty, value);
}

void Rope::ShootTarget(const Vector3& target, float incTime, float strTime, bool) {
    Prepare();
    if (!Finite(target)) {
        Debug::LogWarning("Rope: a shot at a non-finite point is ignored");
        return;
    }
    movingTarget = nullptr;
    movingTargetSet_ = false;
    offset = Vector3::zero;
    staticTarget = target;
    PlaceAtHook();
    float distance = Vector3::Distance(transform()->position(), target);
    if (distance <= 1.0f) return;
    failShoot = false;
    increasingTime = incTime;
    straighteningTime = strTime;
    LoadPoints(maker->CreateCurve(distance));
    startTime = Time::time;
    state = State::increasing;
    Show(true);
}

void Rope::ShootMovingTarget(Transform* target, const Vector3& targetOffset, float incTime, float strTime, bool) {
    Prepare();
    if (!target || !Finite(targetOffset)) {
        Debug::LogWarning("Rope: a shot at a missing target is ignored");
        return;
    }
    failShoot = false;
    movingTarget = target;
    // Lets Update tell a destroyed target from a static shot, since movingTarget is empty in both
    // cases.
    movingTargetSet_ = true;
    offset = targetOffset;
    PlaceAtHook();
    increasingTime = incTime;
    straighteningTime = strTime;
    LoadPoints(maker->CreateCurve(Vector3::Distance(transform()->position(), Target())));
    startTime = Time::time;
    state = State::increasing;
    Show(true);
}

void Rope::ShootFail(const Vector3& direction, float maxDistance, float incTime, float strTime, bool useDelay) {
    Vector3 along = direction;
    if (!Finite(along) || along.sqrMagnitude() < 1e-8f) along = transform()->forward();
    if (!std::isfinite(maxDistance) || maxDistance < 0.0f) maxDistance = 0.0f;
    along = along.normalized();
    if (HookPlaceholder) transform()->set_position(HookPlaceholder->position());
    // With a reach of 0 the offset is zero and PlaceAtHook keeps the last heading, so the
    // direction has to be set here.
    transform()->set_rotation(Quaternion::LookRotation(along));
    // The rope's own transform is the moving target, so the far end moves with the hand.
    ShootMovingTarget(transform(), along * maxDistance, incTime, strTime, useDelay);
    // Must follow the call above, which clears the flag.
    failShoot = true;
}

void Rope::Disable() {
    state = State::disabled;
    Show(false);
}

void Rope::Decrease() {
    // dragDecreasing measures its time from startTime, so the clock restarts here.
    startTime = Time::time;
    state = State::dragDecreasing;
}

bool Rope::RopeEnabled() const { return lr && lr->enabled(); }

void Rope::Update() {
    if (state == State::disabled || state == State::fail) return;
    // A moving target destroyed while the rope is out: the rope goes with it.
    if (movingTargetSet_ && !movingTarget) {
        Disable();
        return;
    }
    PlaceAtHook();
    float now = Time::time;
    switch (state) {
    case State::increasing: {
        t = increasingTime > 0.0f ? Mathf::Clamp01((now - startTime) / increasingTime) : 1.0f;
        SetProgress(t);
        if (t >= 1.0f) state = State::straightening;
        break;
    }
    case State::straightening: {
        // startTime is still the moment of the shot, so the first phase is subtracted: with both
        // times 0.5, 0.75 s after the shot gives t = 0.5. A duration of zero or less counts as
        // finished, which avoids the division.
        t = straighteningTime > 0.0f ? Mathf::Clamp01((now - startTime - increasingTime) / straighteningTime) : 1.0f;
        if (maker) LoadPoints(maker->straighteningPoints(t));
        if (t >= 1.0f) {
            state = failShoot ? State::dragDecreasing : State::decreasing;
            if (lr) {
                lr->set_positionCount(2);
                lr->SetPosition(0, Vector3::zero);
                lr->SetPosition(1, transform()->InverseTransformPoint(Target()));
            }
        }
        break;
    }
    case State::decreasing:
        // The hook and the target may both have moved, so the far end is converted to local space
        // again on each Update.
        if (lr && lr->positionCount() >= 2) lr->SetPosition(1, transform()->InverseTransformPoint(Target()));
        break;
    case State::dragDecreasing: {
        t = dragDecreasingTime > 0.0f ? Mathf::Clamp01((now - startTime) / dragDecreasingTime) : 1.0f;
        SetProgress(t);
        if (t >= 1.0f) Disable();
        break;
    }
    default:
        break;
    }
}

} // namespace game
