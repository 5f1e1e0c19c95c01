#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/math/vector2.h"

namespace platform {

class StateMachineBehaviour;

// A stable 32-bit id of a name (CRC-32 of its bytes, as a signed int): parameter ids,
// state name and path hashes, tag hashes.
int StringToHash(std::string_view name);

// ---------------------------------------------------------------- parameters

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;

    int nameHash() const { return StringToHash(name); }
};

// ---------------------------------------------------------------- transitions

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

// If / IfNot test a bool or trigger; Greater / Less a float or int against the threshold;
// Equals / NotEqual an int.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// Which transitions may cut into a running transition (besides any-state transitions,
// which always may): those leaving its source state, its destination state, or both.
enum class TransitionInterruptionSource { None, Source, Destination, SourceThenDestination, DestinationThenSource };

struct AnimatorStateTransition {
    // The target: a state name of the same state machine, the name of a sub-state
    // machine there (its default state), a path from the layer ("Sub.State"), or a full
    // path ("Base Layer.Sub.State"). Ignored when isExit.
    std::string destination;
    bool isExit = false;   // leave the state machine: go to the default state of its parent
    std::vector<AnimatorCondition> conditions;   // all must hold

    // With an exit time the transition can only be taken in the update in which the
    // source's normalised time passes exitTime (for exitTime < 1: on every loop).
    // A transition with neither exit time nor conditions is never taken.
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // The blend's length: seconds when fixed, else a fraction of the source state's length.
    bool hasFixedDuration = true;
    float duration = 0.0f;
    float offset = 0.0f;   // normalised time at which the destination starts
    TransitionInterruptionSource interruptionSource = TransitionInterruptionSource::None;
    // With ordered interruption only the source's transitions listed before this one can cut in.
    bool orderedInterruption = true;
    bool canTransitionToSelf = true;   // any-state transitions only
    bool mute = false;
};

// ---------------------------------------------------------------- motions

enum class BlendTreeType { Simple1D, FreeformCartesian2D };

struct ChildMotion {
    std::shared_ptr<AnimationClip> clip;
    float threshold = 0.0f;   // 1D
    Vector2 position;         // 2D
    float timeScale = 1.0f;
};

// Blends clips by one or two float parameters: length, root motion and events come from
// the children in proportion to their weights.
struct BlendTree {
    BlendTreeType blendType = BlendTreeType::Simple1D;
    std::string blendParameter;
    std::string blendParameterY;
    std::vector<ChildMotion> children;

    // The children's weights (summing to 1) at the parameter values x, y.
    void Weights(float x, float y, std::vector<float>& out) const;
};

// ---------------------------------------------------------------- states and machines

using StateMachineBehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

struct AnimatorState {
    std::string name;
    std::string tag;
    std::shared_ptr<AnimationClip> clip;          // the motion; or
    std::shared_ptr<BlendTree> blendTree;         // a blend of clips; or neither (an empty state, length 1 s)
    float speed = 1.0f;
    std::string speedParameter;                   // a float multiplying the speed, when set
    float cycleOffset = 0.0f;                     // normalised time at which the state starts when entered by Play without a time
    std::vector<AnimatorStateTransition> transitions;
    // Each animator makes its own behaviour instances from these.
    std::vector<StateMachineBehaviourFactory> behaviours;
};

struct AnimatorStateMachine {
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateMachine> stateMachines;
    // Any-state transitions (those of every machine of a layer are evaluated together).
    std::vector<AnimatorStateTransition> anyStateTransitions;
    std::string defaultState;   // a state or sub-state machine of this machine; the first state when empty
    // Behaviours here receive the state callbacks of every state inside the machine, and
    // OnStateMachineEnter / Exit when play moves into or out of it.
    std::vector<StateMachineBehaviourFactory> behaviours;

    AnimatorState* FindState(std::string_view stateName);
    const AnimatorState* FindState(std::string_view stateName) const;
    AnimatorStateMachine* FindStateMachine(std::string_view machineName);
    const AnimatorStateMachine* FindStateMachine(std::string_view machineName) const;
};

enum class AnimatorLayerBlendingMode { Override, Additive };

struct AnimatorControllerLayer {
    std::string name;
    AnimatorStateMachine stateMachine;
    float defaultWeight = 1.0f;   // the first layer always weighs 1
    bool iKPass = true;           // OnAnimatorIK(layer) is called for this layer
    AnimatorLayerBlendingMode blendingMode = AnimatorLayerBlendingMode::Override;
};

// The state machines an Animator runs: plain data built by content (see
// AnimatorControllerBuilder) and shared by every animator that plays it. Do not change
// its structure while animators play it; build a new one or call Animator::Rebind().
struct AnimatorController {
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    const AnimatorControllerParameter* FindParameter(std::string_view parameterName) const;
    // Every clip used by a state (blend-tree children included), each once.
    std::vector<std::shared_ptr<AnimationClip>> animationClips() const;
    // Problems that would make states unreachable or conditions meaningless: unknown
    // transition targets and parameters, duplicate names. Empty when the controller is sound.
    std::vector<std::string> Validate() const;
};

} // namespace platform
