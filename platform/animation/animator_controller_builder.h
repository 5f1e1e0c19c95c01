#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/animation/state_machine_behaviour.h"

namespace platform {

// Builds an AnimatorController in a few readable lines. Calls apply to the element made
// last: State() starts a state in the current state machine (the first layer "Base
// Layer" is made when needed); Clip, Tag, Speed, Event... apply to that state;
// Transition() adds a transition from it, and If, Greater, ExitTime, Duration... apply to
// that transition. Misuse (a state call before any State()) throws Failure.
//
//   auto hero = AnimatorControllerBuilder("Hero")
//       .Float("Forward").Bool("OnGround", true).Trigger("Jump")
//       .State("Grounded").Clip("Run", 0.8f, true).RootMotion({0, 0, 4})
//           .Transition("Airborne").IfNot("OnGround").Duration(0.1f)
//       .State("Airborne").Clip("Fall", 1.0f, true)
//           .Transition("Grounded").If("OnGround")
//       .AnyStateTransition("Jump").If("Jump")
//       .State("Jump").Clip("JumpUp", 0.5f).Event(0.5f, "LeaveGround")
//           .Transition("Airborne").ExitTime(1.0f)
//       .Build();
class AnimatorControllerBuilder {
public:
    explicit AnimatorControllerBuilder(std::string name);

    // parameters
    AnimatorControllerBuilder& Float(const std::string& name, float defaultValue = 0.0f);
    AnimatorControllerBuilder& Int(const std::string& name, int defaultValue = 0);
    AnimatorControllerBuilder& Bool(const std::string& name, bool defaultValue = false);
    AnimatorControllerBuilder& Trigger(const std::string& name);

    // layers
    AnimatorControllerBuilder& Layer(const std::string& name, float weight = 1.0f);
    AnimatorControllerBuilder& IKPass(bool on);
    AnimatorControllerBuilder& Additive();

    // state machines
    AnimatorControllerBuilder& SubStateMachine(const std::string& name);   // states that follow go inside it
    AnimatorControllerBuilder& EndSubStateMachine();
    AnimatorControllerBuilder& DefaultState(const std::string& name);       // of the current machine
    template <class T, class... Configure>
    AnimatorControllerBuilder& MachineBehaviour(Configure... configure);

    // states
    AnimatorControllerBuilder& State(const std::string& name);
    AnimatorControllerBuilder& Tag(const std::string& tag);
    AnimatorControllerBuilder& Speed(float speed);
    AnimatorControllerBuilder& SpeedParameter(const std::string& floatParameter);
    AnimatorControllerBuilder& CycleOffset(float normalizedTime);
    AnimatorControllerBuilder& Clip(std::shared_ptr<AnimationClip> clip);
    AnimatorControllerBuilder& Clip(const std::string& name, float length, bool loop = false);
    // On the state's clip (which may be shared with other states).
    AnimatorControllerBuilder& RootMotion(const Vector3& velocity, const Vector3& angularVelocityDegrees = Vector3::zero);
    AnimatorControllerBuilder& Event(float normalizedTime, const std::string& function);
    AnimatorControllerBuilder& Event(float normalizedTime, const std::string& function, float argument);
    AnimatorControllerBuilder& Event(float normalizedTime, const std::string& function, int argument);
    AnimatorControllerBuilder& Event(float normalizedTime, const std::string& function, const std::string& argument);
    AnimatorControllerBuilder& BlendTree1D(const std::string& parameter,
                                           std::vector<std::pair<float, std::shared_ptr<AnimationClip>>> children);
    AnimatorControllerBuilder& BlendTree2D(const std::string& parameterX, const std::string& parameterY,
                                           std::vector<std::pair<Vector2, std::shared_ptr<AnimationClip>>> children);
    // A behaviour made for each animator; `configure(T&)` calls, if given, set it up.
    template <class T, class... Configure>
    AnimatorControllerBuilder& Behaviour(Configure... configure);

    // transitions
    AnimatorControllerBuilder& Transition(const std::string& destination);   // from the current state
    AnimatorControllerBuilder& ExitTransition();                             // to the machine's exit
    AnimatorControllerBuilder& AnyStateTransition(const std::string& destination);
    AnimatorControllerBuilder& If(const std::string& parameter);
    AnimatorControllerBuilder& IfNot(const std::string& parameter);
    AnimatorControllerBuilder& Greater(const std::string& parameter, float threshold);
    AnimatorControllerBuilder& Less(const std::string& parameter, float threshold);
    AnimatorControllerBuilder& Equals(const std::string& parameter, int value);
    AnimatorControllerBuilder& NotEqual(const std::string& parameter, int value);
    AnimatorControllerBuilder& ExitTime(float normalizedTime);
    AnimatorControllerBuilder& Duration(float seconds);                 // fixed
    AnimatorControllerBuilder& NormalizedDuration(float sourceLengths);
    AnimatorControllerBuilder& Offset(float normalizedTime);
    AnimatorControllerBuilder& Interruption(TransitionInterruptionSource source, bool ordered = true);
    AnimatorControllerBuilder& CanTransitionToSelf(bool can);

    // The controller; throws Failure listing the problems when it does not validate.
    std::shared_ptr<AnimatorController> Build();

private:
    AnimatorControllerLayer& CurrentLayer();
    AnimatorStateMachine& CurrentMachine();
    AnimatorState& CurrentState(const char* call);
    AnimationClip& CurrentClip(const char* call);
    AnimatorStateTransition& CurrentTransition(const char* call);
    AnimatorControllerBuilder& Condition(AnimatorConditionMode mode, const std::string& parameter, float threshold);
    AnimatorControllerBuilder& Parameter(const std::string& name, AnimatorControllerParameterType type, float f, int i,
                                         bool b);
    template <class T, class... Configure>
    static StateMachineBehaviourFactory Factory(Configure... configure);

    std::shared_ptr<AnimatorController> controller_;
    std::vector<AnimatorStateMachine*> machines_;   // the current layer's machine, then nested ones
    AnimatorState* state_ = nullptr;
    AnimatorStateTransition* transition_ = nullptr;
};

template <class T, class... Configure>
StateMachineBehaviourFactory AnimatorControllerBuilder::Factory(Configure... configure) {
    static_assert(std::is_base_of_v<StateMachineBehaviour, T>, "a behaviour derives StateMachineBehaviour");
    return [configure...]() -> std::unique_ptr<StateMachineBehaviour> {
        auto b = std::make_unique<T>();
        (configure(*b), ...);
        return b;
    };
}

template <class T, class... Configure>
AnimatorControllerBuilder& AnimatorControllerBuilder::Behaviour(Configure... configure) {
    CurrentState("Behaviour").behaviours.push_back(Factory<T>(configure...));
    return *this;
}

template <class T, class... Configure>
AnimatorControllerBuilder& AnimatorControllerBuilder::MachineBehaviour(Configure... configure) {
    CurrentMachine().behaviours.push_back(Factory<T>(configure...));
    return *this;
}

} // namespace platform
