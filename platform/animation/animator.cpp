/*
 * Plays an animator controller: an update moves each layer's states on, fires clip events,
 * finishes and starts blends, then handles root motion and calls the component hooks. A layer
 * holds a current state and, during a blend, a next one; parameters are shared by the layers.
 * Parameter setters write at once, while Play and CrossFade leave a request for the layer's next
 * update. Callbacks may drop or rebuild all of this, so the steps that call out return false when
 * that happened, and their callers must return without touching the layers again.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_module.h"
#include "platform/frame/engine.h"
#include "platform/log/debug.h"
#include "platform/math/mathf.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"

namespace platform {

namespace {

using Kind = AnimatorJournal::Kind;
using Type = AnimatorControllerParameterType;

// Floor for a state's length, because Advance and ApplyRequest divide by it; a clip of length 0
// would otherwise give an infinite or undefined time.
constexpr float kMinLength = 0.0001f;

// Both hook enums travel as plain ints, and kUpdate and kIK share the value 1: the first set is
// for CallStateBehaviours, the second for CallComponents.
enum Hook { kEnter = 0, kUpdate = 1, kExit = 2 };
enum ComponentHook { kMove = 0, kIK = 1 };

// How many thresholds exitTime + k (k >= 0; exitTime alone when it is 1 or more) lie at
// or below x.
double ExitCount(double x, double exitTime) {
    // With exitTime 0.75, x = 0.5 gives 0, 0.8 gives 1 and 1.75 gives 2. Holds compares the counts
    // at the two ends of a step to see whether a threshold was crossed.
    if (exitTime < 1.0) return x < exitTime ? 0.0 : std::floor(x - exitTime) + 1.0;
    return x >= exitTime ? 1.0 : 0.0;
}

// The part of [from, to] a clip actually plays, in its normalised time: all of it when it
// loops, only the first pass otherwise.
float Covered(float from, float to, bool loop) {
    if (loop) return to - from;
    // A step from 0.9 to 1.2 covers only 0.1, and one from 1.2 to 1.5 covers nothing. Playing
    // backward gives a negative share, which undoes root motion.
    return Mathf::Clamp01(to) - Mathf::Clamp01(from);
}

AnimatorJournal::Entry Entry(Kind kind, std::string name) {
    AnimatorJournal::Entry e;
    e.kind = kind;
    e.name = std::move(name);
    return e;
}

} // namespace

// Ties one run of the update to the animator and to the state it began with. It is checked after
// callbacks, because by then the members may describe another run or be gone.
struct Animator::Pass {
    Ref<Animator> self;
    uint64_t serial = 0;
    // Shared ownership keeps states and transitions valid for the rest of the pass even when a
    // callback resets graph_.
    std::shared_ptr<const AnimatorGraph> graph;
    // The animator is still there and its state was not dropped or rebuilt by a callback.
    bool ok() const { return self && self.get()->runtimeSerial_ == serial; }
};

// A blend about to start: from a controller transition, or from CrossFade.
struct Animator::Candidate {
    const AnimatorGraph::Transition* transition = nullptr;   // null for CrossFade
    int destination = -1;
    bool anyState = false;
    bool fromNext = false;    // a transition of the next state cuts into the running blend
    bool heavier = false;     // when cutting in, keep whichever of the two states weighs more
    // True: the duration is in seconds. False: it is measured in the source state's normalised
    // time.
    bool fixedDuration = true;
    float duration = 0.0f;
    float offset = 0.0f;
    // How much of the blend is already done when it starts, from 0 to 1.
    float transitionTime = 0.0f;
    TransitionInterruptionSource interruption = TransitionInterruptionSource::None;
    bool orderedInterruption = true;

    static Candidate From(const AnimatorGraph::Transition& t, bool anyState, bool fromNext) {
        Candidate c;
        // The pointer kept here leads into the compiled graph; FindTransition later compares it by
        // address to recognise the running transition.
        c.transition = &t;
        c.destination = t.destination;
        c.anyState = anyState;
        c.fromNext = fromNext;
        c.heavier = anyState;
        c.fixedDuration = t.data->hasFixedDuration;
        c.duration = std::max(0.0f, t.data->duration);
        c.offset = t.data->offset;
        c.interruption = t.data->interruptionSource;
        c.orderedInterruption = t.data->orderedInterruption;
        return c;
    }
};

// ---------------------------------------------------------------- construction

Animator::Animator() { AnimationModule::Instance(); }

// The copy takes the settings, controller and avatar but none of the running state, so it compiles
// its own graph and starts from the default states and parameter values.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      speed(other.speed),
      applyRootMotion(other.applyRootMotion),
      rootMotionHandledByScript(other.rootMotionHandledByScript),
      updateMode(other.updateMode),
      cullingMode(other.cullingMode),
      keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable),
      fireEvents(other.fireEvents),
      logWarnings(other.logWarnings),
      controller_(other.controller_),
      avatar_(other.avatar_) {
    // Only the capacity is taken over; the recorded entries stay with the original.
    journal_.capacity = other.journal_.capacity;
    AnimationModule::Instance();
}

Animator::~Animator() = default;

// ---------------------------------------------------------------- lifecycle

void Animator::OnEnable() {
    // Registered even without a controller, so one assigned later starts playing without the
    // component being enabled again.
    AnimationModule::Instance().Register(this);
    EnsureInitialized();
}

void Animator::OnDisable() {
    AnimationModule::Instance().Unregister(this);
    // When the state is kept, initialized_ stays true and the next OnEnable goes on from the same
    // states, times and parameters.
    if (!keepAnimatorStateOnDisable) DropState();
}

bool Animator::EnsureInitialized() {
    // A running animator is not checked again, so one whose state was kept while disabled still
    // answers queries and accepts parameters.
    if (initialized_) return true;
    if (!controller_) return false;
    GameObject* go = gameObject();
    if (!go || !go->activeInHierarchy() || !enabled()) return false;
    Initialize();
    return true;
}

void Animator::Initialize() {
    // DropState leaves the graph in place, so enabling again with the same controller skips
    // compiling. Rebind clears it to force a fresh compile.
    if (!graph_ || graph_->controller != controller_) {
        std::vector<std::string> problems;
        graph_ = AnimatorGraph::Compile(controller_, &problems);
        for (const auto& p : problems) Debug::LogError(p);
    }
    // Must come before the lists are cleared below, or a behaviour whose callback led here would
    // be destroyed while it runs.
    RetireBehaviours();
    const AnimatorGraph& g = *graph_;
    params_.assign(g.params.size(), ParamValue{});
    for (size_t i = 0; i < g.params.size(); ++i) {
        const auto* data = g.params[i].data;
        params_[i].f = data->defaultFloat;
        params_[i].i = data->defaultInt;
        // A trigger starts unset whatever its default says.
        params_[i].b = data->type == Type::Trigger ? false : data->defaultBool;
    }
    layers_.assign(g.layers.size(), Layer{});
    for (size_t li = 0; li < g.layers.size(); ++li) {
        Layer& L = layers_[li];
        // The base layer starts at full weight, whatever its data says.
        L.weight = li == 0 ? 1.0f : g.layers[li].data->defaultWeight;
        L.current.state = g.layers[li].defaultState;
        // Entering waits for the first UpdateLayer, so no state callback runs inside OnEnable or
        // inside a setter that initialises the animator. A Play queued before then replaces the
        // default state without it ever being entered.
        L.needsEnter = L.current.state >= 0;
    }
    stateBehaviours_.clear();
    // One group per state, under the same index as in the graph. The behaviours are made anew for
    // this animator; empty factories and null results are skipped.
    stateBehaviours_.resize(g.states.size());
    for (size_t s = 0; s < g.states.size(); ++s)
        for (const auto& make : g.states[s].data->behaviours)
            if (make)
                if (auto b = make()) stateBehaviours_[s].push_back(std::move(b));
    machineBehaviours_.clear();
    machineBehaviours_.resize(g.machines.size());
    for (size_t m = 0; m < g.machines.size(); ++m)
        for (const auto& make : g.machines[m].data->behaviours)
            if (make)
                if (auto b = make()) machineBehaviours_[m].push_back(std::move(b));
    localMotion_ = localTurnDegrees_ = Vector3::zero;
    deltaPosition_ = velocity_ = angularVelocity_ = Vector3::zero;
    deltaRotation_ = Quaternion::identity;
    if (Transform* t = transform()) {
        rootPosition_ = t->position();
        rootRotation_ = t->rotation();
    }
    initialized_ = true;
    // Makes Pass::ok fail for an update already under way. initialized_ alone could not show that
    // a callback dropped the state and built it again.
    ++runtimeSerial_;
}

void Animator::DropState() {
    if (!initialized_) return;
    initialized_ = false;
    // Any pass in progress must stop, since the layers and parameters it indexes are cleared
    // below.
    ++runtimeSerial_;
    RetireBehaviours();
    params_.clear();
    layers_.clear();
    deltaPosition_ = velocity_ = angularVelocity_ = Vector3::zero;
    deltaRotation_ = Quaternion::identity;
}

void Animator::RetireBehaviours() {
    // A behaviour may be running the callback that dropped the state: keep the instances
    // until the update is over.
    for (auto* list : {&stateBehaviours_, &machineBehaviours_}) {
        for (auto& group : *list)
            for (auto& b : group) retired_.push_back(std::move(b));
        list->clear();
    }
    // Outside an update no callback can be using them, so they are freed at once; otherwise the
    // outermost Update frees them.
    if (updateDepth_ == 0) retired_.clear();
}

void Animator::set_runtimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    // Assigning the same controller does not restart it; Rebind does.
    if (controller == controller_) return;
    DropState();
    controller_ = std::move(controller);
    // Needed when the new controller is null: nothing is compiled then, and ParamName would still
    // find names in the old graph.
    graph_.reset();
    EnsureInitialized();
}

void Animator::set_avatar(std::shared_ptr<Avatar> avatar) {
    avatar_ = std::move(avatar);
    // The cached transforms were found by the old avatar's bone names; GetBoneTransform fills the
    // cache again on demand.
    bones_.clear();
}

void Animator::Rebind() {
    // Recorded before the state is dropped. Parameter values, layer weights and queued requests
    // are all lost here and go back to the controller's defaults.
    Journal(Kind::Rebind, "", 0.0f, 0, false, false);
    DropState();
    graph_.reset();
    bones_.clear();
    EnsureInitialized();
}

bool Animator::hasRootMotion() const {
    if (!controller_) return false;
    // Looks at all the controller's clips, not just those playing now.
    for (const auto& clip : controller_->animationClips())
        if (clip->hasRootMotion()) return true;
    return false;
}

// ---------------------------------------------------------------- parameters

void Animator::Warn(const std::string& text) const {
    if (logWarnings) Debug::LogWarning(text);
}

void Animator::Journal(Kind kind, const std::string& name, float f, int i, bool b, bool ignored) {
    AnimatorJournal::Entry e = Entry(kind, name);
    e.floatValue = f;
    e.intValue = i;
    e.boolValue = b;
    e.ignored = ignored;
    journal_.Add(std::move(e));
}

bool Animator::Ready(const char*) {
    // May initialise the animator. A value set before the first update is therefore written after
    // the defaults and is not overwritten when that update comes.
    if (EnsureInitialized()) return true;
    Warn("Animator is not playing an AnimatorController");
    return false;
}

static bool Fits(AnimatorControllerParameterType type, int access) {
    // The numbers are the values of Access, converted by Param, so the two must stay in step. Bool
    // access also admits triggers, which lets SetBool and GetBool work on them, while trigger
    // access refuses a plain bool.
    switch (access) {
        case 0: return type == Type::Float;
        case 1: return type == Type::Int;
        case 2: return type == Type::Bool || type == Type::Trigger;
        case 3: return type == Type::Trigger;
    }
    return false;
}

int Animator::Param(const std::string& name, Access access, bool warn) {
    const int index = graph_ ? graph_->FindParam(name) : -1;
    // A parameter of the wrong type is treated, and reported, like one that does not exist.
    if (index >= 0 && Fits(graph_->params[index].type, static_cast<int>(access))) return index;
    if (warn) Warn("Parameter '" + name + "' does not exist.");
    return -1;
}

int Animator::Param(int id, Access access, bool warn) {
    const int index = graph_ ? graph_->FindParamByHash(id) : -1;
    if (index >= 0 && Fits(graph_->params[index].type, static_cast<int>(access))) return index;
    if (warn) Warn("Parameter 'Hash " + std::to_string(id) + "' does not exist.");
    return -1;
}

std::string Animator::ParamName(int id) const {
    const int index = graph_ ? graph_->FindParamByHash(id) : -1;
    // Gives journal entries a readable name; without a graph or a match they show the hash itself.
    return index >= 0 ? graph_->params[index].name : "Hash " + std::to_string(id);
}

void Animator::WriteFloat(int index, const std::string& name, float value, bool damped, float dampTime,
                          float deltaTime) {
    // A negative index means the call was refused: it is journalled as ignored and no value
    // changes. WriteInt and WriteBool follow the same rule.
    if (index < 0) {
        Journal(Kind::SetFloat, name, value, 0, false, true);
        return;
    }
    ParamValue& p = params_[index];
    if (damped && dampTime > 0.0f) {
        // Moves part of the way to the target; the speed reached stays in p.velocity for the next
        // damped call.
        p.f = Mathf::SmoothDamp(p.f, value, p.velocity, dampTime, Mathf::Infinity, deltaTime);
    } else {
        p.f = value;
        // A direct write ends the damping, so a later damped write does not start with leftover
        // speed.
        p.velocity = 0.0f;
    }
    // Records the value reached, which under damping is not the value asked for.
    Journal(Kind::SetFloat, name, p.f, 0, false, false);
}

void Animator::WriteInt(int index, const std::string& name, int value) {
    if (index >= 0) params_[index].i = value;
    Journal(Kind::SetInteger, name, 0.0f, value, false, index < 0);
}

// Serves bools and triggers alike, since both live in the same field; `kind` only decides how the
// journal names the call.
void Animator::WriteBool(int index, const std::string& name, bool value, Kind kind) {
    if (index >= 0) params_[index].b = value;
    Journal(kind, name, 0.0f, 0, value, index < 0);
}

void Animator::SetFloat(const std::string& name, float value) {
    // Index -1 keeps the refused call visible in the journal. The other setters do the same.
    if (!Ready("SetFloat")) return WriteFloat(-1, name, value, false, 0, 0);
    WriteFloat(Param(name, Access::Float, true), name, value, false, 0.0f, 0.0f);
}
void Animator::SetFloat(int id, float value) {
    if (!Ready("SetFloat")) return WriteFloat(-1, ParamName(id), value, false, 0, 0);
    WriteFloat(Param(id, Access::Float, true), ParamName(id), value, false, 0.0f, 0.0f);
}
void Animator::SetFloat(const std::string& name, float value, float dampTime, float deltaTime) {
    if (!Ready("SetFloat")) return WriteFloat(-1, name, value, false, 0, 0);
    WriteFloat(Param(name, Access::Float, true), name, value, true, dampTime, deltaTime);
}
void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    if (!Ready("SetFloat")) return WriteFloat(-1, ParamName(id), value, false, 0, 0);
    WriteFloat(Param(id, Access::Float, true), ParamName(id), value, true, dampTime, deltaTime);
}
float Animator::GetFloat(const std::string& name) {
    // A getter may initialise the animator too, and then reads the controller's default. An
    // animator that cannot play gives 0, as does an unknown name.
    if (!Ready("GetFloat")) return 0.0f;
    const int i = Param(name, Access::Float, true);
    return i >= 0 ? params_[i].f : 0.0f;
}
float Animator::GetFloat(int id) {
    if (!Ready("GetFloat")) return 0.0f;
    const int i = Param(id, Access::Float, true);
    return i >= 0 ? params_[i].f : 0.0f;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (!Ready("SetInteger")) return WriteInt(-1, name, value);
    WriteInt(Param(name, Access::Int, true), name, value);
}
void Animator::SetInteger(int id, int value) {
    if (!Ready("SetInteger")) return WriteInt(-1, ParamName(id), value);
    WriteInt(Param(id, Access::Int, true), ParamName(id), value);
}
int Animator::GetInteger(const std::string& name) {
    if (!Ready("GetInteger")) return 0;
    const int i = Param(name, Access::Int, true);
    return i >= 0 ? params_[i].i : 0;
}
int Animator::GetInteger(int id) {
    if (!Ready("GetInteger")) return 0;
    const int i = Param(id, Access::Int, true);
    return i >= 0 ? params_[i].i : 0;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (!Ready("SetBool")) return WriteBool(-1, name, value, Kind::SetBool);
    WriteBool(Param(name, Access::Bool, true), name, value, Kind::SetBool);
}
void Animator::SetBool(int id, bool value) {
    if (!Ready("SetBool")) return WriteBool(-1, ParamName(id), value, Kind::SetBool);
    WriteBool(Param(id, Access::Bool, true), ParamName(id), value, Kind::SetBool);
}
bool Animator::GetBool(const std::string& name) {
    if (!Ready("GetBool")) return false;
    const int i = Param(name, Access::Bool, true);
    // For a trigger this reads true from SetTrigger until a transition uses it up or it is reset.
    return i >= 0 && params_[i].b;
}
bool Animator::GetBool(int id) {
    if (!Ready("GetBool")) return false;
    const int i = Param(id, Access::Bool, true);
    return i >= 0 && params_[i].b;
}

void Animator::SetTrigger(const std::string& name) {
    if (!Ready("SetTrigger")) return WriteBool(-1, name, true, Kind::SetTrigger);
    WriteBool(Param(name, Access::Trigger, true), name, true, Kind::SetTrigger);
}
void Animator::SetTrigger(int id) {
    if (!Ready("SetTrigger")) return WriteBool(-1, ParamName(id), true, Kind::SetTrigger);
    WriteBool(Param(id, Access::Trigger, true), ParamName(id), true, Kind::SetTrigger);
}
void Animator::ResetTrigger(const std::string& name) {
    if (!Ready("ResetTrigger")) return WriteBool(-1, name, false, Kind::ResetTrigger);
    WriteBool(Param(name, Access::Trigger, true), name, false, Kind::ResetTrigger);
}
void Animator::ResetTrigger(int id) {
    if (!Ready("ResetTrigger")) return WriteBool(-1, ParamName(id), false, Kind::ResetTrigger);
    WriteBool(Param(id, Access::Trigger, true), ParamName(id), false, Kind::ResetTrigger);
}

// Read from the controller rather than the compiled graph, so it works before the animator is
// initialised.
int Animator::parameterCount() const { return controller_ ? static_cast<int>(controller_->parameters.size()) : 0; }

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    // A static, so that the returned reference stays valid when there is no controller.
    static const std::vector<AnimatorControllerParameter> none;
    return controller_ ? controller_->parameters : none;
}

// ---------------------------------------------------------------- layers

bool Animator::LayerIndexOk(int layer) const {
    if (layer >= 0 && layer < static_cast<int>(layers_.size())) return true;
    // Logged even when logWarnings is off, unlike the messages that go through Warn.
    Debug::LogError("Invalid Layer Index '" + std::to_string(layer) + "'");
    return false;
}

int Animator::layerCount() const { return controller_ ? static_cast<int>(controller_->layers.size()) : 0; }

std::string Animator::GetLayerName(int layer) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return "";
    return controller_->layers[layer].name;
}

int Animator::GetLayerIndex(const std::string& layerName) const {
    for (int i = 0; i < layerCount(); ++i)
        if (controller_->layers[i].name == layerName) return i;
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer >= 0 && layer < static_cast<int>(layers_.size())) return layers_[layer].weight;
    // This getter does not initialise anything; before that it reports the weight the layer would
    // start with.
    if (controller_ && layer >= 0 && layer < layerCount()) return layer == 0 ? 1.0f : controller_->layers[layer].defaultWeight;
    return 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!EnsureInitialized() || !LayerIndexOk(layer)) return;
    if (layer == 0) return;   // the base layer always weighs 1
    // Kept only as long as the running state: initialising again restores the default weight.
    layers_[layer].weight = Mathf::Clamp01(weight);
}

// ---------------------------------------------------------------- state data

void Animator::StateWeights(int state, std::vector<float>& out) const {
    const auto& s = graph_->states[state];
    const auto& tree = s.data->blendTree;
    if (!tree) {
        // A state without a blend tree yields an empty list, so loops over the weights do nothing.
        out.clear();
        return;
    }
    // A blend axis with no parameter bound reads 0.
    const float x = s.blendX >= 0 ? params_[s.blendX].f : 0.0f;
    const float y = s.blendY >= 0 ? params_[s.blendY].f : 0.0f;
    tree->Weights(x, y, out);
}

float Animator::StateLength(int state) const {
    const auto& s = graph_->states[state];
    if (s.data->blendTree) {
        std::vector<float> w;
        StateWeights(state, w);
        // A blend tree lasts the weighted sum of its clips: weights 0.25 and 0.75 on clips of 1 s
        // and 2 s give 1.75 s. The length therefore shifts as the blend parameters change.
        float length = 0.0f;
        for (size_t i = 0; i < w.size(); ++i)
            if (const auto& clip = s.data->blendTree->children[i].clip) length += w[i] * clip->length;
        return std::max(length, kMinLength);
    }
    if (s.data->clip) return std::max(s.data->clip->length, kMinLength);
    // A state with no motion counts as one second long, so its exit times still pass.
    return 1.0f;
}

float Animator::StateRate(int state) const {
    const auto& s = graph_->states[state];
    const float multiplier = s.speedParameter >= 0 ? params_[s.speedParameter].f : 1.0f;
    // The product may be negative, which plays the state backward, or 0, which holds it still.
    return s.data->speed * multiplier;
}

bool Animator::StateLoops(int state) const {
    const auto& s = graph_->states[state];
    if (s.data->clip) return s.data->clip->loop;
    // For a blend tree the first child's clip speaks for all of them.
    if (s.data->blendTree && !s.data->blendTree->children.empty() && s.data->blendTree->children.front().clip)
        return s.data->blendTree->children.front().clip->loop;
    return false;
}

AnimatorStateInfo Animator::Info(const Playing& p) const {
    AnimatorStateInfo info;
    if (!graph_ || p.state < 0) return info;
    const auto& s = graph_->states[p.state];
    info.fullPathHash = s.fullPathHash;
    info.nameHash = s.fullPathHash;
    info.shortNameHash = s.shortNameHash;
    info.tagHash = s.tagHash;
    // Not wrapped: 2.5 on a looping state means halfway through the third pass.
    info.normalizedTime = p.time;
    info.speed = s.data->speed;
    info.speedMultiplier = s.speedParameter >= 0 ? params_[s.speedParameter].f : 1.0f;
    const float length = StateLength(p.state);
    // A 2 s state at speed 2 reports 1 s. Speed 0 reports the plain length to avoid dividing by
    // zero, and the parameter's multiplier is left out of this figure.
    info.length = s.data->speed != 0.0f ? length / std::fabs(s.data->speed) : length;
    info.loop = StateLoops(p.state);
    return info;
}

std::vector<AnimatorClipInfo> Animator::ClipInfo(int state, float weight) const {
    std::vector<AnimatorClipInfo> out;
    if (!graph_ || state < 0) return out;
    const auto& s = graph_->states[state];
    if (s.data->blendTree) {
        // A child's share is scaled by the weight of the state: a child at 0.5 in a state blended
        // at 0.4 is reported as 0.2.
        std::vector<float> w;
        StateWeights(state, w);
        for (size_t i = 0; i < w.size(); ++i)
            if (w[i] > 0.0f && s.data->blendTree->children[i].clip)
                out.push_back({s.data->blendTree->children[i].clip, w[i] * weight});
    } else if (s.data->clip) {
        out.push_back({s.data->clip, weight});
    }
    return out;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    if (!EnsureInitialized() || !LayerIndexOk(layer)) return {};
    return Info(layers_[layer].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) {
    if (!EnsureInitialized() || !LayerIndexOk(layer)) return {};
    const Layer& L = layers_[layer];
    return L.inTransition ? Info(L.next) : AnimatorStateInfo{};
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) {
    if (!EnsureInitialized() || !LayerIndexOk(layer)) return {};
    const Layer& L = layers_[layer];
    AnimatorTransitionInfo info;
    if (!L.inTransition) return info;
    info.normalizedTime = L.progress;
    info.duration = L.duration;
    info.hasFixedDuration = L.fixedDuration;
    info.anyState = L.anyState;
    // The same "source -> destination" form that StartTransition writes to the journal, so the two
    // can be matched.
    const std::string name = graph_->states[L.current.state].fullPath + " -> " + graph_->states[L.next.state].fullPath;
    info.fullPathHash = StringToHash(name);
    return info;
}

bool Animator::IsInTransition(int layer) {
    if (!EnsureInitialized() || !LayerIndexOk(layer)) return false;
    return layers_[layer].inTransition;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) {
    if (!EnsureInitialized() || !LayerIndexOk(layer)) return {};
    const Layer& L = layers_[layer];
    // GetNextAnimatorClipInfo uses progress itself, so the two states' weights add up to 1 during
    // a blend.
    return ClipInfo(L.current.state, L.inTransition ? 1.0f - L.progress : 1.0f);
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layer) {
    if (!EnsureInitialized() || !LayerIndexOk(layer)) return {};
    const Layer& L = layers_[layer];
    return L.inTransition ? ClipInfo(L.next.state, L.progress) : std::vector<AnimatorClipInfo>{};
}

std::string Animator::currentStateName(int layer) {
    if (!EnsureInitialized() || layer < 0 || layer >= static_cast<int>(layers_.size())) return "";
    // During a blend this is still the source state. A bad layer index gives an empty name without
    // the error that the info getters log.
    const int s = layers_[layer].current.state;
    return s >= 0 ? graph_->states[s].fullPath : "";
}

std::string Animator::nextStateName(int layer) {
    if (!EnsureInitialized() || layer < 0 || layer >= static_cast<int>(layers_.size())) return "";
    const Layer& L = layers_[layer];
    return L.inTransition ? graph_->states[L.next.state].fullPath : "";
}

bool Animator::HasState(int layer, int stateId) {
    if (!EnsureInitialized()) return false;
    return graph_->FindStateByHash(layer, stateId) >= 0;
}

// ---------------------------------------------------------------- Play and CrossFade

void Animator::Queue(const std::string& name, int hash, bool byHash, int layer, Request request, const char* what) {
    // Journalled before the checks, so a request that is refused below is recorded as well.
    Journal(request.crossFade ? Kind::CrossFade : Kind::Play, byHash ? "Hash " + std::to_string(hash) : name,
            request.duration, layer, false, false);
    if (!EnsureInitialized()) {
        Warn(std::string("Animator.") + what + ": the animator is not playing an AnimatorController");
        return;
    }
    if (layer >= static_cast<int>(layers_.size()) || layer < -1) {
        // Called only for the error it logs. Layer -1 passes this check and leaves the choice of
        // layer to the graph's search.
        LayerIndexOk(layer);
        return;
    }
    const int state = byHash ? graph_->FindStateByHash(layer, hash) : graph_->FindState(layer, name);
    if (state < 0) {
        Warn("Animator.GotoState: State could not be found");
        return;
    }
    request.state = state;
    // Stored under the layer the state belongs to, which need not be the argument when that was
    // -1. There is one slot per layer, so the newest request wins, and until the next update the
    // getters still report the old state.
    layers_[graph_->states[state].layer].request = request;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    Request r;
    r.offset = normalizedTime;
    Queue(stateName, 0, false, layer, r, "Play");
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    Request r;
    r.offset = normalizedTime;
    Queue("", stateNameHash, true, layer, r, "Play");
}

void Animator::PlayInFixedTime(const std::string& stateName, int layer, float fixedTime) {
    Request r;
    r.offset = fixedTime;
    // The conversion to normalised time waits for ApplyRequest, because a blend tree's length
    // depends on the parameters at that moment.
    r.offsetInSeconds = true;
    Queue(stateName, 0, false, layer, r, "PlayInFixedTime");
}

void Animator::CrossFade(const std::string& stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset, float normalizedTransitionTime) {
    Request r;
    r.crossFade = true;
    r.duration = normalizedTransitionDuration;
    r.offset = normalizedTimeOffset;
    r.transitionTime = normalizedTransitionTime;
    Queue(stateName, 0, false, layer, r, "CrossFade");
}

void Animator::CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer, float normalizedTimeOffset,
                         float normalizedTransitionTime) {
    Request r;
    r.crossFade = true;
    r.duration = normalizedTransitionDuration;
    r.offset = normalizedTimeOffset;
    r.transitionTime = normalizedTransitionTime;
    Queue("", stateNameHash, true, layer, r, "CrossFade");
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset, float normalizedTransitionTime) {
    Request r;
    r.crossFade = true;
    // Duration and offset are both in seconds here, but transitionTime stays a share of the blend:
    // a 0.25 s fade with 0.5 starts half done, with 0.125 s elapsed.
    r.fixedDuration = true;
    r.duration = fixedTransitionDuration;
    r.offset = fixedTimeOffset;
    r.offsetInSeconds = true;
    r.transitionTime = normalizedTransitionTime;
    Queue(stateName, 0, false, layer, r, "CrossFadeInFixedTime");
}

void Animator::CrossFadeInFixedTime(int stateNameHash, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset, float normalizedTransitionTime) {
    Request r;
    r.crossFade = true;
    r.fixedDuration = true;
    r.duration = fixedTransitionDuration;
    r.offset = fixedTimeOffset;
    r.offsetInSeconds = true;
    r.transitionTime = normalizedTransitionTime;
    Queue("", stateNameHash, true, layer, r, "CrossFadeInFixedTime");
}

// ---------------------------------------------------------------- the update

void Animator::Update(float deltaTime) {
    if (!EnsureInitialized()) return;
    // A callback may call Update again; the depth makes only the outermost call free the retired
    // behaviours.
    ++updateDepth_;
    Ref<Animator> self(this);
    Run(deltaTime);
    // A callback may have destroyed the animator, in which case not even the depth counter may be
    // touched.
    if (!self) return;
    if (--updateDepth_ == 0) retired_.clear();
}

void Animator::Run(float deltaTime) {
    Pass pass{Ref<Animator>(this), runtimeSerial_, graph_};
    // Entered states are stamped with this number, which is how UpdateLayer recognises those that
    // began in the current update.
    ++updateSerial_;
    localMotion_ = localTurnDegrees_ = Vector3::zero;
    // Only playback is scaled by speed. Root motion velocity is worked out from the unscaled
    // deltaTime, so a doubled speed shows up as a doubled velocity.
    const float dt = deltaTime * speed;
    for (int li = 0; li < static_cast<int>(layers_.size()); ++li)
        if (!UpdateLayer(li, dt, pass)) return;

    // Runs once the layers are done, because a request or a callback may still change the base
    // layer up to then.
    FinishRootMotion(deltaTime);
    Transform* t = transform();
    // The transform moves before OnAnimatorMove is called, so the hooks see the new pose. With no
    // motion it is left unwritten.
    if (applyRootMotion && !rootMotionHandledByScript && t &&
        (deltaPosition_ != Vector3::zero || deltaRotation_ != Quaternion::identity))
        t->SetPositionAndRotation(rootPosition_, rootRotation_);
    if (!CallComponents(kMove, 0, pass)) return;
    for (int li = 0; li < static_cast<int>(layers_.size()); ++li)
        if (graph_->layers[li].data->iKPass && !CallComponents(kIK, li, pass)) return;
}

void Animator::FinishRootMotion(float deltaTime) {
    Transform* t = transform();
    const Quaternion rotation = t ? t->rotation() : Quaternion::identity;
    const Vector3 position = t ? t->position() : Vector3::zero;
    // Local motion is turned by the rotation held before this step's turn is added.
    deltaPosition_ = rotation * localMotion_;
    const Quaternion turn = Quaternion::Euler(localTurnDegrees_);
    // Expresses the local turn about world axes, so that deltaRotation_ * rotation equals rotation
    // * turn, the pose stored below.
    deltaRotation_ = Quaternion::Normalize(rotation * turn * Quaternion::Inverse(rotation));
    if (deltaTime > 0.0f) {
        velocity_ = deltaPosition_ / deltaTime;
        // Degrees become radians per second about world axes: 90 degrees in 0.5 s gives a length
        // of pi.
        angularVelocity_ = rotation * (localTurnDegrees_ * (Mathf::Deg2Rad / deltaTime));
    } else {
        velocity_ = angularVelocity_ = Vector3::zero;
    }
    // Built on the transform's present pose, not the last root pose, so movement by other code
    // between updates is kept.
    rootPosition_ = position + deltaPosition_;
    rootRotation_ = Quaternion::Normalize(rotation * turn);
}

bool Animator::UpdateLayer(int li, float dt, Pass& pass) {
    if (layers_[li].request) {
        // Copied and cleared first: a callback run while it is applied may queue a new request,
        // which then waits for the next update.
        const Request r = *layers_[li].request;
        layers_[li].request.reset();
        if (!ApplyRequest(li, r, pass)) return false;
    }
    // ApplyRequest clears this flag when it starts a state, so the default state is entered here
    // only if no request took its place.
    if (layers_[li].needsEnter) {
        layers_[li].needsEnter = false;
        if (!Enter(li, layers_[li].current, -1, pass)) return false;
    }
    Layer* L = &layers_[li];
    if (L->current.state < 0) return true;

    // advance the states and the blend
    const float nextWeight = L->inTransition ? L->progress : 0.0f;
    // Root motion is weighted by the blend as it stood before this step; progress moves on only
    // afterwards.
    Advance(li, L->current, dt, 1.0f - nextWeight);
    if (L->inTransition) {
        Advance(li, L->next, dt, nextWeight);
        // A blend with no duration counts as finished.
        float progress = 1.0f;
        if (L->fixedDuration) {
            L->elapsed += dt;
            if (L->duration > 0.0f) progress = L->elapsed / L->duration;
        } else if (L->duration > 0.0f) {
            // With sourceStart 0.8, duration 0.25 and the source now at 0.9, progress is 0.4. If
            // the source state stands still, so does such a blend.
            progress = std::fabs(L->current.time - L->sourceStart) / L->duration;
        }
        L->progress = Mathf::Clamp01(progress);
    }

    // events of the clips that played (copies: a handler may change the layer)
    const Playing playedCurrent = L->current;
    const Playing playedNext = L->next;
    const bool blending = L->inTransition;
    // The copies above still carry the flag, so an event exactly at the starting time fires in the
    // first step and not again in the second.
    L->current.fresh = L->next.fresh = false;
    if (!FireEvents(li, playedCurrent, pass)) return false;
    if (blending && !FireEvents(li, playedNext, pass)) return false;
    // What follows may finish one blend and start another, but takes at most one of the
    // controller's transitions, so a chain of zero-length ones advances one state per update.
    L = &layers_[li];

    // a blend that has run its course
    if (L->inTransition && L->progress >= 1.0f && !CompleteTransition(li, pass)) return false;

    // a new transition
    if (auto candidate = FindTransition(li))
        if (!StartTransition(li, *candidate, pass)) return false;

    // OnStateUpdate for the states that neither started nor stopped in this update
    L = &layers_[li];
    // Both states are copied before the first call, so the second is still told of the state this
    // update worked out.
    const Playing current = L->current;
    const Playing next = L->next;
    const bool inTransition = L->inTransition;
    if (current.state >= 0 && current.enteredAt != updateSerial_ &&
        !CallStateBehaviours(current.state, li, kUpdate, Info(current), pass))
        return false;
    if (inTransition && next.state >= 0 && next.enteredAt != updateSerial_ &&
        !CallStateBehaviours(next.state, li, kUpdate, Info(next), pass))
        return false;
    return true;
}

void Animator::Advance(int li, Playing& p, float dt, float weight) {
    const float length = StateLength(p.state);
    p.prevTime = p.time;
    // A 2 s state at rate 1.5 moves by 0.075 for a dt of 0.1. The time is never wrapped, since
    // events and exit times count loops by its whole part.
    p.time += dt * StateRate(p.state) / length;
    if (li != 0 || weight <= 0.0f) return;

    // root motion, base layer only: what the clips played in this step carried
    const auto& s = graph_->states[p.state];
    if (s.data->blendTree) {
        std::vector<float> w;
        StateWeights(p.state, w);
        for (size_t i = 0; i < w.size(); ++i) {
            const auto& clip = s.data->blendTree->children[i].clip;
            if (!clip || w[i] <= 0.0f) continue;
            // Seconds of the clip's motion to add: from 0.2 to 0.3 in a 2 s clip at child weight
            // 0.5 and full state weight is 0.1 s. Each child uses its own length and loop flag,
            // not the blended ones.
            const float seconds = Covered(p.prevTime, p.time, clip->loop) * clip->length * w[i] * weight;
            localMotion_ += clip->rootVelocity * seconds;
            localTurnDegrees_ += clip->rootAngularVelocity * seconds;
        }
    } else if (const auto& clip = s.data->clip) {
        // Once a clip that does not loop has ended, this is 0 and the object stops moving.
        const float seconds = Covered(p.prevTime, p.time, clip->loop) * clip->length * weight;
        localMotion_ += clip->rootVelocity * seconds;
        localTurnDegrees_ += clip->rootAngularVelocity * seconds;
    }
}

bool Animator::FireEvents(int li, const Playing& p, Pass& pass) {
    if (!fireEvents || p.state < 0) return true;
    const auto& s = pass.graph->states[p.state];
    std::vector<AnimationEventHit> hits;
    if (s.data->blendTree) {
        std::vector<float> w;
        StateWeights(p.state, w);
        // A child needs only some weight to fire its events, and a state's share in a blend is not
        // considered, so both sides of a blend fire theirs in full.
        for (size_t i = 0; i < w.size(); ++i)
            if (w[i] > 0.0f)
                if (const auto& clip = s.data->blendTree->children[i].clip)
                    clip->CollectEvents(p.prevTime, p.time, p.fresh, hits);
    } else if (s.data->clip) {
        s.data->clip->CollectEvents(p.prevTime, p.time, p.fresh, hits);
    }
    if (hits.empty()) return true;
    if (hits.size() > 1 && s.data->blendTree)
        std::stable_sort(hits.begin(), hits.end(), [&](const AnimationEventHit& a, const AnimationEventHit& b) {
            return p.time >= p.prevTime ? a.at < b.at : a.at > b.at;
        });

    // Copy what the calls need: a handler may rebind the animator and drop the clips' owner.
    struct Call {
        AnimationEvent event;
        float at;
    };
    std::vector<Call> calls;
    // The times are narrowed to float here, after the ordering was done in double.
    for (const auto& h : hits) calls.push_back({*h.event, static_cast<float>(h.at)});
    const std::string statePath = s.fullPath;
    const std::string clipName = s.data->clip ? s.data->clip->name : s.data->name;
    for (const Call& call : calls) {
        // The entry is written before the handler runs, so the journal shows the event even when
        // the handler tears the animator down or nobody receives it.
        AnimatorJournal::Entry e = Entry(Kind::Event, call.event.functionName);
        e.layer = li;
        e.state = statePath;
        e.normalizedTime = call.at;
        e.floatValue = call.event.floatParameter;
        e.intValue = call.event.intParameter;
        journal_.Add(std::move(e));
        GameObject* go = gameObject();
        if (call.event.functionName.empty()) {
            Debug::LogError("AnimationEvent has no function name specified!");
            continue;
        }
        const std::any arg = call.event.Arg();
        const int called = go ? go->CallOnComponents(call.event.functionName, arg.has_value() ? &arg : nullptr) : 0;
        // If the handler dropped or rebuilt the state, the remaining events of this step are
        // abandoned.
        if (!pass.ok()) return false;
        if (called == 0)
            Debug::LogError("AnimationEvent '" + call.event.functionName + "' on animation '" + clipName +
                            "' has no receiver! Are you missing a component?");
    }
    return true;
}

bool Animator::Holds(const AnimatorGraph::Transition& t, const Playing& source) const {
    const AnimatorStateTransition& data = *t.data;
    if (data.mute || t.destination < 0) return false;
    // With neither an exit time nor a condition there is nothing to trigger on, so the transition
    // never starts by itself.
    if (!data.hasExitTime && t.conditions.empty()) return false;
    if (data.hasExitTime) {
        const double lo = std::min(source.prevTime, source.time);
        const double hi = std::max(source.prevTime, source.time);
        // The exit time must be crossed in this very step: with 0.75, a move from 0.7 to 0.8
        // counts and one from 0.8 to 0.9 does not. Conditions must hold in that same update;
        // otherwise a looping state gets its next chance at 1.75. A state that starts exactly on
        // the exit time has not crossed it.
        if (!(ExitCount(hi, data.exitTime) > ExitCount(lo, data.exitTime))) return false;
    }
    for (const auto& c : t.conditions) {
        // A condition whose parameter was not resolved can never hold, which blocks the whole
        // transition.
        if (c.parameter < 0) return false;
        const ParamValue& p = params_[c.parameter];
        const Type type = graph_->params[c.parameter].type;
        // All types are compared as floats, with bools and triggers as 1 or 0, so If on a number
        // means not zero.
        const float v = type == Type::Float ? p.f : type == Type::Int ? static_cast<float>(p.i) : (p.b ? 1.0f : 0.0f);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v != 0.0f; break;
            case AnimatorConditionMode::IfNot: ok = v == 0.0f; break;
            case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
            case AnimatorConditionMode::Less: ok = v < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Picks the first transition that holds, in list order, and changes nothing: triggers are used up
// only in StartTransition, so one survives when another condition fails.
std::optional<Animator::Candidate> Animator::FindTransition(int li) const {
    const Layer& L = layers_[li];
    if (L.current.state < 0) return std::nullopt;
    const auto& g = *graph_;

    // Any-state transitions come first and may cut into any blend.
    for (const auto& t : g.layers[li].anyState) {
        // The running transition must not start itself again while its conditions still hold.
        if (&t == L.transition) continue;
        if (!t.data->canTransitionToSelf &&
            (t.destination == L.current.state || (L.inTransition && t.destination == L.next.state)))
            continue;
        // During a blend, exit times are measured on the state being entered.
        if (Holds(t, L.inTransition ? L.next : L.current)) return Candidate::From(t, true, false);
    }

    auto fromState = [&](const Playing& p, bool isNext) -> std::optional<Candidate> {
        // Transitions leaving the next state are tested against that state's own time, and
        // `isNext` later tells StartTransition which state to keep.
        for (const auto& t : g.states[p.state].transitions) {
            if (&t == L.transition) {
                if (L.orderedInterruption && !isNext) break;   // only those listed before it
                continue;
            }
            if (Holds(t, p)) return Candidate::From(t, false, isNext);
        }
        return std::nullopt;
    };
    if (!L.inTransition) return fromState(L.current, false);

    using S = TransitionInterruptionSource;
    // A blend made by CrossFade has interruption None, so only an any-state transition or another
    // request can cut into it.
    switch (L.interruption) {
        case S::None: return std::nullopt;
        case S::Source: return fromState(L.current, false);
        case S::Destination: return fromState(L.next, true);
        case S::SourceThenDestination:
            if (auto c = fromState(L.current, false)) return c;
            return fromState(L.next, true);
        case S::DestinationThenSource:
            if (auto c = fromState(L.next, true)) return c;
            return fromState(L.current, false);
    }
    return std::nullopt;
}

bool Animator::StartTransition(int li, const Candidate& candidate, Pass& pass) {
    // The triggers the transition tested are used up.
    if (candidate.transition) {
        for (const auto& c : candidate.transition->conditions) {
            if (c.parameter < 0 || pass.graph->params[c.parameter].type != Type::Trigger) continue;
            if (params_[c.parameter].b) {
                // Layers update in order, so a trigger used here is already gone for the layers
                // after this one.
                params_[c.parameter].b = false;
                Journal(Kind::TriggerConsumed, pass.graph->params[c.parameter].name, 0.0f, 0, false, false);
            }
        }
    }

    Layer& L = layers_[li];
    if (L.inTransition) {
        // Cut in: keep the state the new blend starts from, stop the other.
        const bool keepNext = candidate.fromNext || (candidate.heavier && L.progress >= 0.5f);
        const Playing stopped = keepNext ? L.current : L.next;
        if (keepNext) L.current = L.next;
        L.next = Playing{};
        L.inTransition = false;
        L.transition = nullptr;
        // Called only after the layer is back to a single state, so the callback sees no
        // half-changed blend.
        if (!Exit(li, stopped, L.current.state, pass)) return false;
    }

    Layer& M = layers_[li];
    const int source = M.current.state;
    {
        AnimatorJournal::Entry e = Entry(Kind::TransitionStart, pass.graph->states[source].fullPath + " -> " +
                                                            pass.graph->states[candidate.destination].fullPath);
        e.layer = li;
        e.normalizedTime = M.current.time;
        e.boolValue = candidate.anyState;
        journal_.Add(std::move(e));
    }
    M.next = Playing{};
    M.next.state = candidate.destination;
    // Equal times give an empty first window, so the stretch before the offset fires no events and
    // crosses no exit time.
    M.next.time = M.next.prevTime = candidate.offset;
    M.inTransition = true;
    M.transition = candidate.transition;
    M.anyState = candidate.anyState;
    M.fixedDuration = candidate.fixedDuration;
    M.duration = std::max(0.0f, candidate.duration);
    M.progress = Mathf::Clamp01(candidate.transitionTime);
    M.elapsed = M.progress * M.duration;
    // Set back so that the normalised progress carries on from its starting value: source at 0.9,
    // duration 0.4 and progress 0.5 give 0.7, and (0.9 - 0.7) / 0.4 is 0.5 again.
    M.sourceStart = M.current.time - M.progress * M.duration;
    M.interruption = candidate.interruption;
    M.orderedInterruption = candidate.orderedInterruption;
    // The destination is entered while the source is still current, so in a blend OnStateEnter
    // comes before the source's OnStateExit.
    if (!Enter(li, M.next, source, pass)) return false;
    Layer& N = layers_[li];
    // An instant blend is completed in the same update, so the layer does not spend a frame
    // between two states.
    if (N.inTransition && (N.duration <= 0.0f || N.progress >= 1.0f)) return CompleteTransition(li, pass);
    return true;
}

bool Animator::CompleteTransition(int li, Pass& pass) {
    Layer& L = layers_[li];
    const Playing old = L.current;
    // The destination keeps the time it gained during the blend. The swap precedes Exit, so
    // callbacks already see the new current state.
    L.current = L.next;
    L.next = Playing{};
    L.inTransition = false;
    L.transition = nullptr;
    L.progress = 0.0f;
    return Exit(li, old, L.current.state, pass);
}

bool Animator::ApplyRequest(int li, const Request& r, Pass& pass) {
    Layer& L = layers_[li];
    const auto& g = *pass.graph;
    // Without an offset, Play leaves a state that is already running alone; with one, it restarts
    // that state there.
    const bool given = r.offset != kUnset;
    float offset = 0.0f;
    // 0.5 s into a state of 2 s becomes 0.25.
    if (given) offset = r.offsetInSeconds ? r.offset / StateLength(r.state) : r.offset;
    else offset = r.crossFade ? 0.0f : g.states[r.state].data->cycleOffset;

    if (r.crossFade) {
        if (L.inTransition && L.next.state == r.state) return true;   // already blending there
        if (L.current.state < 0 || L.needsEnter) {
            // Nothing plays yet: start the state directly.
        } else {
            Candidate c;
            c.destination = r.state;
            // Like an any-state transition, it may cut into a running blend and then goes on from
            // the state that weighs more.
            c.heavier = true;
            c.fixedDuration = r.fixedDuration;
            c.duration = r.duration;
            c.offset = offset;
            c.transitionTime = r.transitionTime;
            return StartTransition(li, c, pass);
        }
    } else if (!given && L.current.state == r.state && !L.inTransition && !L.needsEnter) {
        return true;   // already playing
    }

    // Play: stop what plays, start the state at the offset.
    const int from = L.needsEnter ? -1 : L.current.state;
    const Playing oldCurrent = L.current;
    const Playing oldNext = L.next;
    const bool hadNext = L.inTransition;
    const bool hadCurrent = !L.needsEnter && L.current.state >= 0;
    L.needsEnter = false;
    L.inTransition = false;
    L.transition = nullptr;
    L.next = Playing{};
    L.current = Playing{};
    L.current.state = r.state;
    L.current.time = L.current.prevTime = offset;
    // Here the old states exit before the new one enters, the reverse of a blend, with the state
    // being blended in stopped first.
    if (hadNext && !Exit(li, oldNext, r.state, pass)) return false;
    if (hadCurrent && !Exit(li, oldCurrent, r.state, pass)) return false;
    return Enter(li, layers_[li].current, from, pass);
}

bool Animator::Enter(int li, Playing& playing, int fromState, Pass& pass) {
    playing.enteredAt = updateSerial_;
    playing.fresh = true;
    const int state = playing.state;
    // Taken before any callback, because `playing` refers into the layers, which a callback may
    // clear.
    const AnimatorStateInfo info = Info(playing);
    const auto& g = *pass.graph;
    {
        AnimatorJournal::Entry e = Entry(Kind::StateEnter, g.states[state].fullPath);
        e.layer = li;
        e.normalizedTime = playing.time;
        journal_.Add(std::move(e));
    }
    // State machines play moves into, outermost first (the layer's root never changes).
    const auto& chain = g.states[state].machines;
    // The chain runs from the innermost machine to the layer's root. For three machines this
    // visits index 1, then 0, and leaves out the root at index 2.
    for (size_t k = chain.size(); k-- > 1;) {
        const int m = chain[k - 1];
        const bool wasInside =
            fromState >= 0 && std::find(g.states[fromState].machines.begin(), g.states[fromState].machines.end(), m) !=
                                  g.states[fromState].machines.end();
        if (!wasInside && !CallMachineBehaviours(m, true, pass)) return false;
    }
    return CallStateBehaviours(state, li, kEnter, info, pass);
}

// Takes its state by value, since the callers have already overwritten the layer's slot.
bool Animator::Exit(int li, Playing playing, int toState, Pass& pass) {
    const int state = playing.state;
    if (state < 0) return true;
    const auto& g = *pass.graph;
    {
        AnimatorJournal::Entry e = Entry(Kind::StateExit, g.states[state].fullPath);
        e.layer = li;
        e.normalizedTime = playing.time;
        journal_.Add(std::move(e));
    }
    if (!CallStateBehaviours(state, li, kExit, Info(playing), pass)) return false;
    // State machines play leaves, innermost first.
    const auto& chain = g.states[state].machines;
    // Skips the root at the end of the chain; writing k + 1 keeps the test right for an empty
    // chain, where size() - 1 would wrap around.
    for (size_t k = 0; k + 1 < chain.size(); ++k) {
        const int m = chain[k];
        const bool staysInside =
            toState >= 0 && std::find(g.states[toState].machines.begin(), g.states[toState].machines.end(), m) !=
                                g.states[toState].machines.end();
        if (!staysInside && !CallMachineBehaviours(m, false, pass)) return false;
    }
    return true;
}

bool Animator::CallStateBehaviours(int state, int li, int which, const AnimatorStateInfo& info, Pass& pass) {
    // The state's own behaviours, then those of the machines around it, innermost first.
    std::vector<StateMachineBehaviour*> targets;
    // Plain pointers are enough: when a callback drops the state, RetireBehaviours keeps the
    // instances until the update is over.
    for (auto& b : stateBehaviours_[state]) targets.push_back(b.get());
    for (int m : pass.graph->states[state].machines)
        for (auto& b : machineBehaviours_[m]) targets.push_back(b.get());
    for (StateMachineBehaviour* b : targets) {
        Engine::SafeCall([&] {
            switch (which) {
                case kEnter: b->OnStateEnter(*this, info, li); break;
                case kUpdate: b->OnStateUpdate(*this, info, li); break;
                default: b->OnStateExit(*this, info, li); break;
            }
        });
        // After a drop or rebuild the remaining behaviours belong to a state that no longer runs,
        // so they are not called.
        if (!pass.ok()) return false;
    }
    return true;
}

bool Animator::CallMachineBehaviours(int machine, bool enter, Pass& pass) {
    std::vector<StateMachineBehaviour*> targets;
    for (auto& b : machineBehaviours_[machine]) targets.push_back(b.get());
    // Read once up front; machines are identified to the callbacks by the hash of their full path.
    const int hash = pass.graph->machines[machine].fullPathHash;
    for (StateMachineBehaviour* b : targets) {
        Engine::SafeCall([&] {
            if (enter) b->OnStateMachineEnter(*this, hash);
            else b->OnStateMachineExit(*this, hash);
        });
        if (!pass.ok()) return false;
    }
    return true;
}

bool Animator::CallComponents(int which, int layer, Pass& pass) {
    GameObject* go = gameObject();
    if (!go) return true;
    std::vector<Ref<Component>> targets;
    // References are copied first, because a hook may add or destroy components while the loop
    // runs.
    for (const auto& c : go->components()) targets.emplace_back(c.get());
    for (const auto& ref : targets) {
        Component* c = ref.get();
        // Tested just before the call, so a component that an earlier hook disabled or destroyed
        // is left out.
        if (!c || c == this || !c->IsEnabled()) continue;
        Engine::SafeCall([&] {
            if (which == kMove) c->OnAnimatorMove();
            else c->OnAnimatorIK(layer);
        });
        if (!pass.ok()) return false;
    }
    return true;
}

// ---------------------------------------------------------------- bones and IK

static Transform* FindDescendant(Transform* root, const std::string& name) {
    // Depth first, so a match deep under an earlier child wins over a later child with the same
    // name. The root itself is not compared.
    for (Transform* child : root->children()) {
        if (child->gameObject()->name == name) return child;
        if (Transform* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) {
    if (!avatar_ || !avatar_->isHuman) return nullptr;
    const int index = static_cast<int>(bone);
    if (index < 0 || index >= static_cast<int>(HumanBodyBones::LastBone)) return nullptr;
    const size_t count = static_cast<size_t>(HumanBodyBones::LastBone);
    if (bones_.size() != count) {
        bones_.assign(count, Ref<Transform>());
    }
    // A cached transform is returned without checking its name again, so a later rename goes
    // unnoticed until Rebind or set_avatar clears the cache.
    if (Transform* cached = bones_[index].get()) return cached;
    const std::string* name = avatar_->BoneName(bone);
    Transform* found = name && transform() ? FindDescendant(transform(), *name) : nullptr;
    // A failed search stores an empty reference, so the next call searches again and can find a
    // bone added in the meantime.
    bones_[index] = Ref<Transform>(found);
    return found;
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
    // Replaces all five weights together, as given and without clamping.
    lookAt_ = LookAtWeights{weight, bodyWeight, headWeight, eyesWeight, clampWeight};
}

} // namespace platform
