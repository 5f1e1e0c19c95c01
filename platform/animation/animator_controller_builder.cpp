/*
 * Assembles an AnimatorController through chained calls that write straight into one shared
 * controller object. Raw pointers into its lists track where the next call lands: machines_ is the
 * path from the layer's root machine to the innermost open one, state_ the newest state and
 * transition_ the newest transition. Opening a layer, machine or state clears the narrower
 * pointers, so a later Clip() or If() throws rather than edit a stale element. Parameters stand
 * apart from this and can be added anywhere in the chain before Build() validates the whole.
 */
#include "platform/animation/animator_controller_builder.h"

#include "platform/log/debug.h"

namespace platform {

// No layer is made yet, which leaves the first Layer() call free to name layer 0.
AnimatorControllerBuilder::AnimatorControllerBuilder(std::string name)
    : controller_(std::make_shared<AnimatorController>()) {
    controller_->name = std::move(name);
}

// ---------------------------------------------------------------- parameters

AnimatorControllerBuilder& AnimatorControllerBuilder::Parameter(const std::string& name,
                                                                AnimatorControllerParameterType type, float f, int i,
                                                                bool b) {
    AnimatorControllerParameter p;
    p.name = name;
    p.type = type;
    // Callers fill the default that matches the type and pass zero or false for the rest:
    // Bool("OnGround", true) arrives as 0.0f, 0, true.
    p.defaultFloat = f;
    p.defaultInt = i;
    p.defaultBool = b;
    // A repeated name is accepted here; AnimatorGraph::Compile keeps the first declaration and
    // reports the second.
    controller_->parameters.push_back(std::move(p));
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Float(const std::string& name, float defaultValue) {
    return Parameter(name, AnimatorControllerParameterType::Float, defaultValue, 0, false);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Int(const std::string& name, int defaultValue) {
    return Parameter(name, AnimatorControllerParameterType::Int, 0.0f, defaultValue, false);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Bool(const std::string& name, bool defaultValue) {
    return Parameter(name, AnimatorControllerParameterType::Bool, 0.0f, 0, defaultValue);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Trigger(const std::string& name) {
    return Parameter(name, AnimatorControllerParameterType::Trigger, 0.0f, 0, false);
}

// ---------------------------------------------------------------- layers and machines

AnimatorControllerBuilder& AnimatorControllerBuilder::Layer(const std::string& name, float weight) {
    AnimatorControllerLayer layer;
    layer.name = name;
    // Compile() starts every path with the layer's name: state Run directly in "Base Layer"
    // becomes "Base Layer.Run".
    layer.stateMachine.name = name;
    layer.defaultWeight = weight;
    controller_->layers.push_back(std::move(layer));
    // The vector may have moved the other layers: only the new one is current.
    machines_.assign(1, &controller_->layers.back().stateMachine);
    // Both pointers referred to the previous layer. Cleared, they make Speed() or If() throw until
    // a new state or transition exists.
    state_ = nullptr;
    transition_ = nullptr;
    return *this;
}

// Lets a chain begin with State(). Layer() also fills machines_, so after this call the layer list
// and machines_ each hold at least one entry.
AnimatorControllerLayer& AnimatorControllerBuilder::CurrentLayer() {
    if (controller_->layers.empty()) Layer("Base Layer");
    return controller_->layers.back();
}

AnimatorStateMachine& AnimatorControllerBuilder::CurrentMachine() {
    // Called for its side effect: back() on an empty machines_ would be undefined behaviour.
    CurrentLayer();
    return *machines_.back();
}

// Applies to the newest layer even while a nested state machine is open.
AnimatorControllerBuilder& AnimatorControllerBuilder::IKPass(bool on) {
    CurrentLayer().iKPass = on;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Additive() {
    CurrentLayer().blendingMode = AnimatorLayerBlendingMode::Additive;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::SubStateMachine(const std::string& name) {
    AnimatorStateMachine& parent = CurrentMachine();
    AnimatorStateMachine sub;
    sub.name = name;
    parent.stateMachines.push_back(std::move(sub));
    // Growing the list can move the parent's earlier children, but none of them is in machines_,
    // because the parent is the innermost open machine. The pointer to the new child is taken
    // after the push for the same reason.
    machines_.push_back(&parent.stateMachines.back());
    // The last state belongs to the parent machine. It does not come back after
    // EndSubStateMachine() either, so State() is needed again before any state call.
    state_ = nullptr;
    transition_ = nullptr;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::EndSubStateMachine() {
    // Entry 0 is the layer's root machine and must stay, or CurrentMachine() would have nothing to
    // return. With a root and one nested machine, the first call succeeds and a second throws.
    if (machines_.size() <= 1) throw Failure("EndSubStateMachine without SubStateMachine");
    machines_.pop_back();
    state_ = nullptr;
    transition_ = nullptr;
    return *this;
}

// Stores only the name, so the state may be added later. Compile() looks it up below this
// machine's path, first as a state, then as a sub-state machine whose own default is used.
AnimatorControllerBuilder& AnimatorControllerBuilder::DefaultState(const std::string& name) {
    CurrentMachine().defaultState = name;
    return *this;
}

// ---------------------------------------------------------------- states

AnimatorState& AnimatorControllerBuilder::CurrentState(const char* call) {
    // The caller's name goes into the message: Tag() too early gives
    // "AnimatorControllerBuilder::Tag needs a State() first".
    if (!state_) throw Failure(std::string("AnimatorControllerBuilder::") + call + " needs a State() first");
    return *state_;
}

AnimationClip& AnimatorControllerBuilder::CurrentClip(const char* call) {
    AnimatorState& s = CurrentState(call);
    // A state that has only a blend tree holds no clip, so RootMotion() and Event() throw for it.
    if (!s.clip) throw Failure(std::string("AnimatorControllerBuilder::") + call + " needs a Clip() first");
    return *s.clip;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::State(const std::string& name) {
    AnimatorStateMachine& machine = CurrentMachine();
    AnimatorState s;
    s.name = name;
    machine.states.push_back(std::move(s));
    // Taken after the push, since growing the list can move the states made earlier.
    state_ = &machine.states.back();
    transition_ = nullptr;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Tag(const std::string& tag) {
    CurrentState("Tag").tag = tag;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Speed(float speed) {
    CurrentState("Speed").speed = speed;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::SpeedParameter(const std::string& floatParameter) {
    CurrentState("SpeedParameter").speedParameter = floatParameter;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::CycleOffset(float normalizedTime) {
    CurrentState("CycleOffset").cycleOffset = normalizedTime;
    return *this;
}

// A null clip is accepted and leaves the state without one, so a following Event() throws.
AnimatorControllerBuilder& AnimatorControllerBuilder::Clip(std::shared_ptr<AnimationClip> clip) {
    CurrentState("Clip").clip = std::move(clip);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Clip(const std::string& name, float length, bool loop) {
    return Clip(AnimationClip::Create(name, length, loop));
}

AnimatorControllerBuilder& AnimatorControllerBuilder::RootMotion(const Vector3& velocity,
                                                                 const Vector3& angularVelocityDegrees) {
    AnimationClip& clip = CurrentClip("RootMotion");
    // The clip is edited in place: if two states hold the same pointer, the last RootMotion()
    // counts for both.
    clip.rootVelocity = velocity;
    clip.rootAngularVelocity = angularVelocityDegrees;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Event(float normalizedTime, const std::string& function) {
    CurrentClip("Event").AddEvent(normalizedTime, function);
    return *this;
}

// The argument's type picks the overload: 2.0f comes here and 2 goes to the int version. A plain
// 2.0 does not compile, because a double converts equally well to either.
AnimatorControllerBuilder& AnimatorControllerBuilder::Event(float normalizedTime, const std::string& function,
                                                            float argument) {
    CurrentClip("Event").AddEvent(normalizedTime, function, argument);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Event(float normalizedTime, const std::string& function,
                                                            int argument) {
    CurrentClip("Event").AddEvent(normalizedTime, function, argument);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Event(float normalizedTime, const std::string& function,
                                                            const std::string& argument) {
    CurrentClip("Event").AddEvent(normalizedTime, function, argument);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::BlendTree1D(
    const std::string& parameter, std::vector<std::pair<float, std::shared_ptr<AnimationClip>>> children) {
    auto tree = std::make_shared<BlendTree>();
    tree->blendType = BlendTreeType::Simple1D;
    tree->blendParameter = parameter;
    // The vector was taken by value, so its clips can be moved out without touching a list the
    // caller kept. Children stay in the given order; thresholds are not sorted here.
    for (auto& [threshold, clip] : children) {
        ChildMotion child;
        child.clip = std::move(clip);
        child.threshold = threshold;
        tree->children.push_back(std::move(child));
    }
    // The state is looked up last: without one this throws and the finished tree is dropped. A
    // clip already set on the state stays there.
    CurrentState("BlendTree1D").blendTree = std::move(tree);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::BlendTree2D(
    const std::string& parameterX, const std::string& parameterY,
    std::vector<std::pair<Vector2, std::shared_ptr<AnimationClip>>> children) {
    auto tree = std::make_shared<BlendTree>();
    tree->blendType = BlendTreeType::FreeformCartesian2D;
    tree->blendParameter = parameterX;
    // Compile() looks up this second parameter for the 2D type only.
    tree->blendParameterY = parameterY;
    for (auto& [position, clip] : children) {
        ChildMotion child;
        child.clip = std::move(clip);
        child.position = position;
        tree->children.push_back(std::move(child));
    }
    CurrentState("BlendTree2D").blendTree = std::move(tree);
    return *this;
}

// ---------------------------------------------------------------- transitions

AnimatorStateTransition& AnimatorControllerBuilder::CurrentTransition(const char* call) {
    // Transition(), ExitTransition() and AnyStateTransition() all satisfy this check.
    if (!transition_)
        throw Failure(std::string("AnimatorControllerBuilder::") + call + " needs a Transition() first");
    return *transition_;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Transition(const std::string& destination) {
    AnimatorState& s = CurrentState("Transition");
    AnimatorStateTransition t;
    // Kept as a name and resolved in Compile(), so a transition may lead to a state that comes
    // later in the chain.
    t.destination = destination;
    s.transitions.push_back(std::move(t));
    transition_ = &s.transitions.back();
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::ExitTransition() {
    AnimatorState& s = CurrentState("ExitTransition");
    AnimatorStateTransition t;
    // The destination stays empty, as Compile() picks the target from this flag: the parent
    // machine's default state, or the machine's own default at the root.
    t.isExit = true;
    s.transitions.push_back(std::move(t));
    transition_ = &s.transitions.back();
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::AnyStateTransition(const std::string& destination) {
    AnimatorStateMachine& machine = CurrentMachine();
    AnimatorStateTransition t;
    t.destination = destination;
    machine.anyStateTransitions.push_back(std::move(t));
    // state_ is left alone: in State("A").AnyStateTransition("B").Transition("C") the last
    // transition still starts from A.
    transition_ = &machine.anyStateTransitions.back();
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Condition(AnimatorConditionMode mode,
                                                                const std::string& parameter, float threshold) {
    // The six condition calls all pass through here under one label, so the error text is the same
    // whichever was used.
    CurrentTransition("condition").conditions.push_back({mode, parameter, threshold});
    return *this;
}

// If and IfNot test a flag, so the threshold is only a filler. Compile() accepts them for Bool and
// Trigger parameters.
AnimatorControllerBuilder& AnimatorControllerBuilder::If(const std::string& parameter) {
    return Condition(AnimatorConditionMode::If, parameter, 0.0f);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::IfNot(const std::string& parameter) {
    return Condition(AnimatorConditionMode::IfNot, parameter, 0.0f);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Greater(const std::string& parameter, float threshold) {
    return Condition(AnimatorConditionMode::Greater, parameter, threshold);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Less(const std::string& parameter, float threshold) {
    return Condition(AnimatorConditionMode::Less, parameter, threshold);
}
// The value travels in the float threshold, which holds whole numbers exactly up to 16777216 in
// size.
AnimatorControllerBuilder& AnimatorControllerBuilder::Equals(const std::string& parameter, int value) {
    return Condition(AnimatorConditionMode::Equals, parameter, static_cast<float>(value));
}
AnimatorControllerBuilder& AnimatorControllerBuilder::NotEqual(const std::string& parameter, int value) {
    return Condition(AnimatorConditionMode::NotEqual, parameter, static_cast<float>(value));
}

AnimatorControllerBuilder& AnimatorControllerBuilder::ExitTime(float normalizedTime) {
    auto& t = CurrentTransition("ExitTime");
    // Giving a time also switches the exit time on, even for 0.0f.
    t.hasExitTime = true;
    t.exitTime = normalizedTime;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Duration(float seconds) {
    auto& t = CurrentTransition("Duration");
    // One duration field carries two units, and this flag tells them apart: Duration(0.1f) is 0.1
    // seconds, NormalizedDuration(0.1f) a tenth of the source's length. The later of the two calls
    // wins.
    t.hasFixedDuration = true;
    t.duration = seconds;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::NormalizedDuration(float sourceLengths) {
    auto& t = CurrentTransition("NormalizedDuration");
    t.hasFixedDuration = false;
    t.duration = sourceLengths;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Offset(float normalizedTime) {
    CurrentTransition("Offset").offset = normalizedTime;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Interruption(TransitionInterruptionSource source, bool ordered) {
    auto& t = CurrentTransition("Interruption");
    t.interruptionSource = source;
    t.orderedInterruption = ordered;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::CanTransitionToSelf(bool can) {
    CurrentTransition("CanTransitionToSelf").canTransitionToSelf = can;
    return *this;
}

// ---------------------------------------------------------------- result

std::shared_ptr<AnimatorController> AnimatorControllerBuilder::Build() {
    // Checked only at the end because names may refer to elements added later in the chain.
    const auto problems = controller_->Validate();
    if (!problems.empty()) {
        std::string text = problems.front();
        // Starts at 1 because the first problem is already in the text: problems a and b become
        // "a; b".
        for (size_t i = 1; i < problems.size(); ++i) text += "; " + problems[i];
        throw Failure(text);
    }
    // This is the builder's own object, not a copy, so further calls on the builder would change
    // the controller already handed out.
    return controller_;
}

} // namespace platform
