#pragma once
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/animation/animator_graph.h"
#include "platform/animation/animator_journal.h"
#include "platform/animation/animator_state_info.h"
#include "platform/animation/avatar.h"
#include "platform/animation/state_machine_behaviour.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/object/component.h"

namespace platform {

class Transform;

enum class AnimatorUpdateMode {
    Normal,           // once per frame with Time::deltaTime
    AnimatePhysics,   // on each fixed step with the fixed step
    UnscaledTime,     // once per frame with Time::unscaledDeltaTime
};

// Kept for the content's settings; nothing is culled headless.
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };

// Runs an AnimatorController on its object: parameters, one state machine per layer,
// transitions, animation events, StateMachineBehaviours, root motion and the IK pass.
// The animation module updates every enabled animator on an active object once per frame
// after Update (or on fixed steps, see updateMode), advancing each layer by
// deltaTime × speed × the state's speed.
//
// Initialisation: the animator is initialised (isInitialized()) while it is enabled on an
// active object with a controller. Until then parameter writes are refused with the
// warning "Animator is not playing an AnimatorController". Disabling the animator or its
// object drops its state (parameters back to their defaults, behaviours made anew) unless
// keepAnimatorStateOnDisable.
//
// Root motion: every update the clips' root motion gives deltaPosition, deltaRotation,
// velocity and angularVelocity (base layer only). OnAnimatorMove() is then called on the
// object's enabled components. The motion is applied to the transform when
// applyRootMotion is set, unless rootMotionHandledByScript: a component that moves the
// body itself from OnAnimatorMove (a rigid body, a character controller) sets that flag,
// as the engine family hands root motion to a script that implements OnAnimatorMove.
//
// IK: after root motion, OnAnimatorIK(layer) is called on the object's enabled components
// for every layer with iKPass; the goals they set are recorded and readable back.
//
// Play / CrossFade take effect at the next animator update, as in the engine family: the
// state info read right after the call still shows the old state.
//
// Properties: getter + set_ for the controller and the avatar (setting rebinds); plain
// public fields for the rest.
class Animator : public Behaviour {
    COMPONENT(Animator)
public:
    Animator();
    Animator(const Animator& other);
    ~Animator() override;

    static int StringToHash(std::string_view name) { return platform::StringToHash(name); }

    // editor values
    float speed = 1.0f;
    bool applyRootMotion = false;
    bool rootMotionHandledByScript = false;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    bool keepAnimatorStateOnDisable = false;
    bool fireEvents = true;
    bool logWarnings = true;

    // controller and rig
    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    void set_runtimeAnimatorController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<Avatar>& avatar() const { return avatar_; }
    void set_avatar(std::shared_ptr<Avatar> avatar);
    bool isHuman() const { return avatar_ && avatar_->isHuman; }
    bool isInitialized() const { return initialized_; }
    bool hasRootMotion() const;
    // Back to the default states and parameter values, bones looked up again, controller
    // edits picked up.
    void Rebind();
    // Leaves the engine family's recorder playback; there is no recorder here.
    void StopPlayback() {}

    // parameters (by name or by StringToHash id). An unknown name, or one of another type,
    // logs "Parameter 'X' does not exist." and does nothing.
    void SetFloat(const std::string& name, float value);
    void SetFloat(int id, float value);
    // Moves the parameter toward `value` with the engine family's smooth damping.
    void SetFloat(const std::string& name, float value, float dampTime, float deltaTime);
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    float GetFloat(const std::string& name);
    float GetFloat(int id);
    void SetInteger(const std::string& name, int value);
    void SetInteger(int id, int value);
    int GetInteger(const std::string& name);
    int GetInteger(int id);
    void SetBool(const std::string& name, bool value);   // also sets or clears a trigger
    void SetBool(int id, bool value);
    bool GetBool(const std::string& name);               // also reads a trigger
    bool GetBool(int id);
    // A trigger stays set until a transition that tests it is taken, or it is reset.
    void SetTrigger(const std::string& name);
    void SetTrigger(int id);
    void ResetTrigger(const std::string& name);
    void ResetTrigger(int id);
    int parameterCount() const;
    const std::vector<AnimatorControllerParameter>& parameters() const;

    // playback. layer -1: the first layer that has the state. normalizedTime -infinity:
    // the state's cycle offset, and Play does nothing when that state is already playing.
    static constexpr float kUnset = -std::numeric_limits<float>::infinity();
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = kUnset);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kUnset);
    void PlayInFixedTime(const std::string& stateName, int layer = -1, float fixedTime = kUnset);
    void CrossFade(const std::string& stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kUnset, float normalizedTransitionTime = 0.0f);
    void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kUnset, float normalizedTransitionTime = 0.0f);
    void CrossFadeInFixedTime(const std::string& stateName, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f, float normalizedTransitionTime = 0.0f);
    void CrossFadeInFixedTime(int stateNameHash, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f, float normalizedTransitionTime = 0.0f);
    bool HasState(int layer, int stateId);
    // Advances the animator by deltaTime now (the module calls this every frame).
    using Behaviour::Update;
    void Update(float deltaTime);

    // what is playing
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer);
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer);
    bool IsInTransition(int layer);
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer);
    std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layer);
    int GetCurrentAnimatorClipInfoCount(int layer) { return static_cast<int>(GetCurrentAnimatorClipInfo(layer).size()); }
    int GetNextAnimatorClipInfoCount(int layer) { return static_cast<int>(GetNextAnimatorClipInfo(layer).size()); }
    // Full paths ("Base Layer.Grounded"), "" when nothing plays: for tests and logs.
    std::string currentStateName(int layer = 0);
    std::string nextStateName(int layer = 0);

    // layers
    int layerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(const std::string& layerName) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // root motion of the last update (world space)
    Vector3 deltaPosition() const { return deltaPosition_; }
    Quaternion deltaRotation() const { return deltaRotation_; }
    Vector3 velocity() const { return velocity_; }
    Vector3 angularVelocity() const { return angularVelocity_; }   // radians per second
    // Where the root ends up with the last update's motion applied.
    Vector3 rootPosition() const { return rootPosition_; }
    Quaternion rootRotation() const { return rootRotation_; }

    // The transform playing a human bone: a descendant named as the avatar says; none for
    // a rig without an avatar, a non-human avatar or an unmapped bone.
    Transform* GetBoneTransform(HumanBodyBones bone);

    // IK goals, recorded as set (for OnAnimatorIK) and readable back.
    struct LookAtWeights {
        float weight = 0.0f, bodyWeight = 0.0f, headWeight = 1.0f, eyesWeight = 0.0f, clampWeight = 0.5f;
    };
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f,
                         float clampWeight = 0.5f);
    void SetLookAtPosition(const Vector3& position) { lookAtPosition_ = position; }
    const LookAtWeights& lookAtWeights() const { return lookAt_; }
    Vector3 lookAtPosition() const { return lookAtPosition_; }
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position) { Goal(goal).position = position; }
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) { Goal(goal).rotation = rotation; }
    void SetIKPositionWeight(AvatarIKGoal goal, float weight) { Goal(goal).positionWeight = weight; }
    void SetIKRotationWeight(AvatarIKGoal goal, float weight) { Goal(goal).rotationWeight = weight; }
    void SetIKHintPosition(AvatarIKHint hint, const Vector3& position) { Hint(hint).position = position; }
    void SetIKHintPositionWeight(AvatarIKHint hint, float weight) { Hint(hint).weight = weight; }
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }
    Vector3 GetIKHintPosition(AvatarIKHint hint) const { return Hint(hint).position; }
    float GetIKHintPositionWeight(AvatarIKHint hint) const { return Hint(hint).weight; }

    // this animator's StateMachineBehaviour instances
    template <class T> T* GetBehaviour();
    template <class T> std::vector<T*> GetBehaviours();

    // what happened, for tests
    AnimatorJournal& journal() { return journal_; }
    const AnimatorJournal& journal() const { return journal_; }

    // lifecycle
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playing {
        int state = -1;
        float time = 0.0f;       // normalised
        float prevTime = 0.0f;   // before this update's advance
        bool fresh = false;      // entered; events at `time` are still due
        uint64_t enteredAt = 0;  // update serial of OnStateEnter
    };
    struct Request {
        int state = -1;
        bool crossFade = false;
        bool fixedDuration = false;
        float duration = 0.0f;
        float offset = kUnset;
        bool offsetInSeconds = false;
        float transitionTime = 0.0f;
    };
    struct Layer {
        Playing current, next;
        bool inTransition = false;
        const AnimatorGraph::Transition* transition = nullptr;   // being run; null for CrossFade
        bool anyState = false;
        bool fixedDuration = true;
        float duration = 0.0f;
        float progress = 0.0f;
        float elapsed = 0.0f;       // fixed durations: seconds so far
        float sourceStart = 0.0f;   // normalised durations: the source's time at the start
        TransitionInterruptionSource interruption = TransitionInterruptionSource::None;
        bool orderedInterruption = true;
        float weight = 1.0f;
        bool needsEnter = false;
        std::optional<Request> request;
    };
    struct ParamValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
        float velocity = 0.0f;   // damped SetFloat
    };
    struct IKGoalValue {
        Vector3 position = Vector3::zero;
        Quaternion rotation = Quaternion::identity;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    struct IKHintValue {
        Vector3 position = Vector3::zero;
        float weight = 0.0f;
    };
    struct Pass;         // the update in progress
    struct Candidate;    // a blend about to start
    enum class Access { Float, Int, Bool, Trigger };

    bool EnsureInitialized();
    void Initialize();
    void DropState();
    void RetireBehaviours();
    bool Ready(const char* what);
    int Param(const std::string& name, Access access, bool warn);
    int Param(int id, Access access, bool warn);
    void Warn(const std::string& text) const;
    void Journal(AnimatorJournal::Kind kind, const std::string& name, float f, int i, bool b, bool ignored);
    void WriteFloat(int index, const std::string& name, float value, bool damped, float dampTime, float deltaTime);
    void WriteInt(int index, const std::string& name, int value);
    void WriteBool(int index, const std::string& name, bool value, AnimatorJournal::Kind kind);
    std::string ParamName(int id) const;
    bool LayerIndexOk(int layer) const;
    void Queue(const std::string& name, int hash, bool byHash, int layer, Request request, const char* what);

    // state data
    float StateLength(int state) const;
    float StateRate(int state) const;   // the state's speed × its speed parameter
    bool StateLoops(int state) const;
    void StateWeights(int state, std::vector<float>& out) const;
    AnimatorStateInfo Info(const Playing& playing) const;
    std::vector<AnimatorClipInfo> ClipInfo(int state, float weight) const;

    // the update
    void Run(float deltaTime);
    bool UpdateLayer(int layer, float deltaTime, Pass& pass);
    bool ApplyRequest(int layer, const Request& request, Pass& pass);
    void Advance(int layer, Playing& playing, float deltaTime, float weight);
    bool FireEvents(int layer, const Playing& playing, Pass& pass);
    std::optional<Candidate> FindTransition(int layer) const;
    bool Holds(const AnimatorGraph::Transition& transition, const Playing& source) const;
    bool StartTransition(int layer, const Candidate& candidate, Pass& pass);
    bool CompleteTransition(int layer, Pass& pass);
    bool Enter(int layer, Playing& playing, int fromState, Pass& pass);
    bool Exit(int layer, Playing playing, int toState, Pass& pass);
    bool CallStateBehaviours(int state, int layer, int which, const AnimatorStateInfo& info, Pass& pass);
    bool CallMachineBehaviours(int machine, bool enter, Pass& pass);
    bool CallComponents(int which, int layer, Pass& pass);
    void FinishRootMotion(float deltaTime);

    IKGoalValue& Goal(AvatarIKGoal goal) { return ikGoals_[static_cast<size_t>(goal) & 3u]; }
    const IKGoalValue& Goal(AvatarIKGoal goal) const { return ikGoals_[static_cast<size_t>(goal) & 3u]; }
    IKHintValue& Hint(AvatarIKHint hint) { return ikHints_[static_cast<size_t>(hint) & 3u]; }
    const IKHintValue& Hint(AvatarIKHint hint) const { return ikHints_[static_cast<size_t>(hint) & 3u]; }

    // editor state
    std::shared_ptr<AnimatorController> controller_;
    std::shared_ptr<Avatar> avatar_;

    // runtime state (never copied: a copy starts uninitialised and builds its own)
    std::shared_ptr<const AnimatorGraph> graph_;
    bool initialized_ = false;
    uint64_t runtimeSerial_ = 0;   // changes whenever the runtime state is dropped or rebuilt
    uint64_t updateSerial_ = 0;
    int updateDepth_ = 0;
    std::vector<ParamValue> params_;
    std::vector<Layer> layers_;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> stateBehaviours_;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> machineBehaviours_;
    std::vector<std::unique_ptr<StateMachineBehaviour>> retired_;   // dropped during an update
    Vector3 localMotion_ = Vector3::zero;
    Vector3 localTurnDegrees_ = Vector3::zero;
    Vector3 deltaPosition_ = Vector3::zero;
    Quaternion deltaRotation_ = Quaternion::identity;
    Vector3 velocity_ = Vector3::zero;
    Vector3 angularVelocity_ = Vector3::zero;
    Vector3 rootPosition_ = Vector3::zero;
    Quaternion rootRotation_ = Quaternion::identity;
    std::vector<Ref<Transform>> bones_;
    LookAtWeights lookAt_;
    Vector3 lookAtPosition_ = Vector3::zero;
    std::array<IKGoalValue, 4> ikGoals_{};
    std::array<IKHintValue, 4> ikHints_{};
    AnimatorJournal journal_;
};

template <class T>
T* Animator::GetBehaviour() {
    EnsureInitialized();
    for (auto* list : {&stateBehaviours_, &machineBehaviours_})
        for (auto& group : *list)
            for (auto& b : group)
                if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Animator::GetBehaviours() {
    EnsureInitialized();
    std::vector<T*> out;
    for (auto* list : {&stateBehaviours_, &machineBehaviours_})
        for (auto& group : *list)
            for (auto& b : group)
                if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    return out;
}

} // namespace platform
