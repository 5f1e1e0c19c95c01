#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/animation/animator_controller.h"

namespace platform {

// A controller resolved for playing: every state and state machine numbered, names and
// paths hashed, transition targets and condition parameters looked up once. An Animator
// builds it when it is initialised (and again on Rebind).
class AnimatorGraph {
public:
    struct Param {
        std::string name;
        AnimatorControllerParameterType type;
        int hash;
        const AnimatorControllerParameter* data;
    };
    struct Condition {
        AnimatorConditionMode mode;
        int parameter;   // index into params; -1 when unknown (never holds)
        float threshold;
    };
    struct Transition {
        const AnimatorStateTransition* data = nullptr;
        int source = -1;        // state index; -1 for any-state transitions
        int destination = -1;   // state index; -1 when unresolved (never taken)
        int order = 0;          // position among its source's transitions
        std::vector<Condition> conditions;
    };
    struct Machine {
        const AnimatorStateMachine* data = nullptr;
        int parent = -1;
        int layer = 0;
        std::string fullPath;
        int fullPathHash = 0;
        int defaultState = -1;
    };
    struct State {
        const AnimatorState* data = nullptr;
        int machine = 0;
        int layer = 0;
        std::string fullPath;   // "Base Layer.Sub.Name"
        int fullPathHash = 0;
        int shortNameHash = 0;
        int tagHash = 0;
        int speedParameter = -1;
        int blendX = -1;
        int blendY = -1;
        std::vector<Transition> transitions;
        std::vector<int> machines;   // enclosing machines, innermost first (the root last)
    };
    struct Layer {
        const AnimatorControllerLayer* data = nullptr;
        std::string name;
        int rootMachine = 0;
        int defaultState = -1;
        std::vector<Transition> anyState;
    };

    // Resolves `controller`; problems (unknown targets, parameters, duplicate names) are
    // appended to `problems` when given. The graph refers into the controller, which the
    // caller keeps alive.
    static std::shared_ptr<AnimatorGraph> Compile(const std::shared_ptr<const AnimatorController>& controller,
                                                  std::vector<std::string>* problems = nullptr);

    std::shared_ptr<const AnimatorController> controller;
    std::vector<Param> params;
    std::vector<State> states;
    std::vector<Machine> machines;
    std::vector<Layer> layers;

    int FindParam(const std::string& name) const;
    int FindParamByHash(int hash) const;
    // A state of `layer` (every layer when -1) by short name, path from the layer or full path.
    int FindState(int layer, const std::string& name) const;
    // By full path hash or short name hash.
    int FindStateByHash(int layer, int hash) const;
    int FindLayer(const std::string& name) const;

private:
    std::unordered_map<std::string, int> paramByName_;
    std::unordered_map<int, int> paramByHash_;
    std::unordered_map<std::string, int> stateByPath_;
    std::unordered_map<std::string, int> machineByPath_;
};

} // namespace platform
