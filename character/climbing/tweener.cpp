/*
 * Plays position and rotation tweens from one shared list. MoveTo and RotateTo capture the
 * starting pose and queue a tween, and each fixed step advances the queued ones, runs the
 * callbacks of those that end and then removes them. Tweens on the same transform do not cancel
 * each other: they run in the order they were started, so the later one has the last word.
 */
#include "character/climbing/tweener.h"

#include <cmath>

#include "camera_input/camera/camera_instance.h"

namespace game {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

} // namespace

float Tweener::Tween::Progress() const {
    // Written as a negation so that NaN counts as no duration, along with zero and negative times,
    // and the division is never reached.
    if (!(Time > 0.0f)) return 1.0f;
    return Mathf::Clamp01(Timeout / Time);
}

void Tweener::TweenPos::Update() {
    // The tween's own Time member hides the engine's class here, hence the qualified name.
    Timeout += platform::Time::deltaTime;
    // Progress is clamped, so a last step that overshoots the duration still lands exactly on the
    // target.
    if (Transform) Transform->set_position(Vector3::Lerp(StartPos, TargetPos, Progress()));
}

void Tweener::TweenRot::Update() {
    Timeout += platform::Time::deltaTime;
    if (Transform) Transform->set_rotation(Quaternion::Slerp(StartRot, TargetRot, Progress()));
}

Tweener* Tweener::Instance() {
    if (instance_) return instance_.get();
    return CameraInstance::CreateInstance<Tweener>("Tweener");
}

void Tweener::Awake() {
    // The first tweener to wake stays the shared one; a later one does not replace it.
    if (!instance_) instance_ = this;
    tweens.clear();
    finishedTweens.clear();
}

void Tweener::OnDestroy() {
    // Only the registered tweener clears the reference, so destroying a spare one leaves it
    // intact.
    if (instance_.get() == this) instance_ = nullptr;
}

void Tweener::Start(const std::shared_ptr<Tween>& tween, platform::Transform* transform, float time, OnFinish callback) {
    tween->Transform = transform;
    // An infinite time would never end, so a non-finite one becomes 0 and the tween finishes on
    // its first step.
    tween->Time = std::isfinite(time) ? time : 0.0f;
    tween->Timeout = 0.0f;
    tween->callback = std::move(callback);
    tweens.push_back(tween);
}

void Tweener::MoveTo(platform::Transform* transform, const Vector3& target, float time, OnFinish callback) {
    if (!transform) {
        Debug::LogWarning("Tweener: MoveTo without a transform");
        return;
    }
    auto tween = std::make_shared<TweenPos>();
    tween->StartPos = transform->position();
    // A non-finite target would carry the transform off the world: stay where it is.
    tween->TargetPos = Finite(target) ? target : tween->StartPos;
    // The tween is still queued, so the callback runs after the usual time even though nothing
    // moves.
    if (!Finite(target)) Debug::LogWarning("Tweener: MoveTo target is not finite; the transform stays");
    Start(tween, transform, time, std::move(callback));
}

void Tweener::RotateTo(platform::Transform* transform, const Quaternion& target, float time, OnFinish callback) {
    if (!transform) {
        Debug::LogWarning("Tweener: RotateTo without a transform");
        return;
    }
    auto tween = std::make_shared<TweenRot>();
    tween->StartRot = transform->rotation();
    tween->TargetRot = Finite(target) ? target : tween->StartRot;
    if (!Finite(target)) Debug::LogWarning("Tweener: RotateTo target is not finite; the transform keeps its rotation");
    Start(tween, transform, time, std::move(callback));
}

void Tweener::FixedUpdate() {
    // Walked over a copy: a callback may start a new tween.
    std::vector<std::shared_ptr<Tween>> running = tweens;
    for (const std::shared_ptr<Tween>& tween : running) {
        if (!tween->Transform) {
            // Its object went away mid-tween: nothing left to move or to finish.
            Debug::LogWarning("Tweener: the tweened transform was destroyed; the tween is dropped");
            // The callback is not run for a dropped tween, so a caller cannot count on it once the
            // transform is gone.
            finishedTweens.push_back(tween);
            continue;
        }
        tween->Update();
        if (tween->Time <= tween->Timeout || !(tween->Time > 0.0f)) {
            // Runs after the final pose is set. A tween started here joins the list but not this
            // step's copy, so it first moves on the next fixed step.
            if (tween->callback) tween->callback();
            finishedTweens.push_back(tween);
        }
    }
    // Removal waits until the walk is over and matches by pointer, so tweens added by callbacks
    // stay in the list.
    for (const std::shared_ptr<Tween>& done : finishedTweens) std::erase(tweens, done);
    finishedTweens.clear();
}

} // namespace game
