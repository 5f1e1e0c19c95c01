/*
 * Keeps the lists of registered animators and Animation components and advances them from two
 * engine hooks. Both hooks go through Step, whose flag picks the components that belong to that
 * hook, so a component is not advanced by both with the same setting. Animators run before
 * Animation components.
 */
#include "platform/animation/animation_module.h"

#include <algorithm>

#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/frame/time.h"

namespace platform {

namespace {

template <class T>
void Add(std::vector<Ref<T>>& list, T* item) {
    // Registering the same item twice must not advance it twice in one step.
    for (const auto& r : list)
        if (r.get() == item) return;
    list.emplace_back(item);
}

template <class T>
void Remove(std::vector<Ref<T>>& list, T* item) {
    // References that no longer resolve are swept out along with the item.
    list.erase(std::remove_if(list.begin(), list.end(), [item](const Ref<T>& r) { return !r || r.get() == item; }),
               list.end());
}

} // namespace

AnimationModule& AnimationModule::Instance() {
    static AnimationModule module;
    Engine::Instance().AddModule(&module);
    return module;
}

// Joins the engine before the first frame (see the class comment).
[[maybe_unused]] static const bool registered = (AnimationModule::Instance(), true);

void AnimationModule::Register(Animator* animator) { Add(animators_, animator); }
void AnimationModule::Unregister(Animator* animator) { Remove(animators_, animator); }
void AnimationModule::Register(Animation* animation) { Add(animations_, animation); }
void AnimationModule::Unregister(Animation* animation) { Remove(animations_, animation); }

void AnimationModule::FixedStep() { Step(true); }
void AnimationModule::AnimationUpdate() { Step(false); }

void AnimationModule::Step(bool fixedStep) {
    // Snapshots: an update may enable, disable or destroy animators.
    const auto animators = animators_;
    for (const auto& ref : animators) {
        Animator* a = ref.get();
        // Checked at its turn, not when the copy was made, because an earlier update may have
        // disabled or destroyed it.
        if (!a || !a->isActiveAndEnabled()) continue;
        const bool physics = a->updateMode == AnimatorUpdateMode::AnimatePhysics;
        if (physics != fixedStep) continue;
        const float dt = a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
        Engine::SafeCall([&] { a->Update(dt); });
    }
    // Copied only after the animators ran, so an Animation that registers during their callbacks
    // is advanced in this same step.
    const auto animations = animations_;
    for (const auto& ref : animations) {
        Animation* a = ref.get();
        if (!a || !a->isActiveAndEnabled() || a->animatePhysics != fixedStep) continue;
        Engine::SafeCall([&] { a->Advance(Time::deltaTime); });
    }
}

// Only the lists are emptied; a component still enabled stays unadvanced until it registers again.
void AnimationModule::OnReset() {
    animators_.clear();
    animations_.clear();
}

} // namespace platform
