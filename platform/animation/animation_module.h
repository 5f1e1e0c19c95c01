#pragma once
#include <vector>

#include "platform/frame/engine.h"
#include "platform/object/object.h"

namespace platform {

class Animation;
class Animator;

// Advances the enabled animators and legacy Animation components of active objects:
// once per frame in the animation slot of the frame (Normal and UnscaledTime animators,
// Animation components), and on every fixed step (AnimatePhysics animators, Animation
// components with animatePhysics). Components register while enabled.
//
// The module joins the engine when the program starts (and on first use, which is the
// same call): an engine module added while the engine walks its module list, from inside
// a hook, would disturb that walk.
class AnimationModule : public EngineModule {
public:
    static AnimationModule& Instance();

    void Register(Animator* animator);
    void Unregister(Animator* animator);
    void Register(Animation* animation);
    void Unregister(Animation* animation);
    int animatorCount() const { return static_cast<int>(animators_.size()); }
    int animationCount() const { return static_cast<int>(animations_.size()); }

    void FixedStep() override;
    void AnimationUpdate() override;
    void OnReset() override;

private:
    AnimationModule() { order = 100; }
    void Step(bool fixedStep);

    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animation>> animations_;
};

} // namespace platform
