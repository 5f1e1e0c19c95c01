/*
 * Compiles an AnimatorController's tree of named elements into flat lists that refer to each other
 * by index, then answers lookups by name or hash. Compile() works in a fixed order: parameters,
 * machines with their states, default states, and last the transitions, whose targets may be a
 * machine's default state. Errors are collected as text and do not stop the work; an unresolved
 * reference stays -1, which the lookups also return for no match. The graph keeps raw pointers
 * into the controller's data, so it holds the controller alive, and the controller's lists must
 * not change while the graph is used.
 */
#include "platform/animation/animator_graph.h"

#include <array>
#include <cstdint>
#include <functional>

namespace platform {

namespace {

// Builds the byte table for the reflected form of CRC-32. Each of the eight steps shifts out one
// bit and applies the polynomial if that bit was set: entry 128 is shifted down to 1 in seven
// steps, and the eighth makes it 0xEDB88320.
std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

const char* TypeName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float: return "Float";
        case AnimatorControllerParameterType::Int: return "Int";
        case AnimatorControllerParameterType::Bool: return "Bool";
        case AnimatorControllerParameterType::Trigger: return "Trigger";
    }
    // Reached only for a value outside the four enumerators.
    return "?";
}

// Tells whether a condition makes sense for a parameter's type. Equality is for Int alone, so
// Equals on a Float is reported, while Greater and Less take both number types.
bool ModeFits(AnimatorConditionMode mode, AnimatorControllerParameterType type) {
    using T = AnimatorControllerParameterType;
    switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot: return type == T::Bool || type == T::Trigger;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less: return type == T::Float || type == T::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual: return type == T::Int;
    }
    return false;
}

} // namespace

int StringToHash(std::string_view name) {
    // Built once, on the first call, and shared by later ones.
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : name) crc = table[(crc ^ ch) & 0xFFu] ^ (crc >> 8);
    // Starting from all ones and inverting at the end gives standard CRC-32: "123456789" hashes to
    // 0xCBF43926. As an int that is -873187034, so a negative hash is normal and must not be read
    // as "not found".
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

std::shared_ptr<AnimatorGraph> AnimatorGraph::Compile(const std::shared_ptr<const AnimatorController>& controller,
                                                      std::vector<std::string>* problems) {
    auto graph = std::make_shared<AnimatorGraph>();
    graph->controller = controller;
    // Without a controller the graph is empty but usable: every lookup returns -1.
    if (!controller) return graph;
    AnimatorGraph& g = *graph;
    auto problem = [&](const std::string& text) {
        // The list is optional; with a null pointer the same graph is built and the messages are
        // dropped.
        if (problems) problems->push_back("Animator controller '" + controller->name + "': " + text);
    };

    // parameters
    for (const auto& p : controller->parameters) {
        if (g.paramByName_.count(p.name)) {
            problem("parameter '" + p.name + "' is declared twice");
            // The first declaration wins. Skipping the second keeps each name tied to a single
            // index.
            continue;
        }
        const int index = static_cast<int>(g.params.size());
        g.params.push_back({p.name, p.type, StringToHash(p.name), &p});
        g.paramByName_[p.name] = index;
        g.paramByHash_[g.params.back().hash] = index;
    }
    auto floatParam = [&](const std::string& name, const std::string& where) {
        // An empty name means that no parameter is used, so it gives -1 without a report. A
        // parameter of the wrong type is reported, yet its index is still returned.
        if (name.empty()) return -1;
        const int index = g.FindParam(name);
        if (index < 0) problem(where + " uses unknown parameter '" + name + "'");
        else if (g.params[index].type != AnimatorControllerParameterType::Float)
            problem(where + " needs parameter '" + name + "' to be a Float");
        return index;
    };

    // machines and states
    std::function<int(const AnimatorStateMachine&, int, int, const std::string&)> addMachine =
        [&](const AnimatorStateMachine& data, int parent, int layer, const std::string& path) {
            // A machine takes its number before its children do, so a parent's index is always
            // lower. The default state pass relies on this.
            const int index = static_cast<int>(g.machines.size());
            g.machines.push_back({&data, parent, layer, path, StringToHash(path), -1});
            if (g.machineByPath_.count(path)) problem("state machine '" + path + "' is declared twice");
            g.machineByPath_[path] = index;
            std::vector<int> chain;
            // Lists the machines around a state from the innermost outwards: for machine 2 inside
            // root 0 the chain is 2, 0. The root's parent of -1 ends the walk.
            for (int m = index; m >= 0; m = g.machines[m].parent) chain.push_back(m);
            for (const auto& s : data.states) {
                State state;
                state.data = &s;
                state.machine = index;
                state.layer = layer;
                state.fullPath = path + "." + s.name;
                state.fullPathHash = StringToHash(state.fullPath);
                state.shortNameHash = StringToHash(s.name);
                state.tagHash = StringToHash(s.tag);
                state.machines = chain;
                state.speedParameter = floatParam(s.speedParameter, "state '" + state.fullPath + "'");
                if (s.blendTree) {
                    state.blendX = floatParam(s.blendTree->blendParameter, "blend tree of '" + state.fullPath + "'");
                    // A 1D tree needs no second parameter, so its Y name is not looked up.
                    if (s.blendTree->blendType == BlendTreeType::FreeformCartesian2D)
                        state.blendY =
                            floatParam(s.blendTree->blendParameterY, "blend tree of '" + state.fullPath + "'");
                }
                if (g.stateByPath_.count(state.fullPath)) problem("state '" + state.fullPath + "' is declared twice");
                // The index is the list's size before the push, and the path must be read before
                // the state is moved away. On a repeated path the later state takes over the
                // entry, though both stay in the list.
                g.stateByPath_[state.fullPath] = static_cast<int>(g.states.size());
                g.states.push_back(std::move(state));
            }
            // Recursion may grow g.machines and move its elements, so machines are passed along by
            // index, not by reference.
            for (const auto& sub : data.stateMachines) addMachine(sub, index, layer, path + "." + sub.name);
            return index;
        };
    for (size_t li = 0; li < controller->layers.size(); ++li) {
        const auto& layer = controller->layers[li];
        Layer l;
        l.data = &layer;
        l.name = layer.name;
        l.rootMachine = addMachine(layer.stateMachine, -1, static_cast<int>(li), layer.name);
        g.layers.push_back(std::move(l));
    }

    // default states, innermost machines first (they were numbered parents first)
    for (int m = static_cast<int>(g.machines.size()) - 1; m >= 0; --m) {
        Machine& machine = g.machines[m];
        const std::string& wanted = machine.data->defaultState;
        int chosen = -1;
        if (!wanted.empty()) {
            auto s = g.stateByPath_.find(machine.fullPath + "." + wanted);
            auto sub = g.machineByPath_.find(machine.fullPath + "." + wanted);
            // A state wins over a sub-state machine with the same path.
            if (s != g.stateByPath_.end()) chosen = s->second;
            else if (sub != g.machineByPath_.end()) chosen = g.machines[sub->second].defaultState;
            else problem("default state '" + wanted + "' of '" + machine.fullPath + "' does not exist");
        }
        // Used when no default is named or the named one gave nothing: the first state, then the
        // default of the first sub-state machine. A machine with no states at any depth keeps -1.
        if (chosen < 0 && !machine.data->states.empty())
            chosen = g.stateByPath_[machine.fullPath + "." + machine.data->states.front().name];
        if (chosen < 0 && !machine.data->stateMachines.empty())
            chosen = g.machines[g.machineByPath_[machine.fullPath + "." + machine.data->stateMachines.front().name]]
                         .defaultState;
        machine.defaultState = chosen;
    }
    for (auto& layer : g.layers) layer.defaultState = g.machines[layer.rootMachine].defaultState;

    // transitions
    auto resolve = [&](int machine, const AnimatorStateTransition& t) {
        if (t.isExit) {
            const int parent = g.machines[machine].parent;
            // Leaving a nested machine leads to its parent's default state: an exit from "Base
            // Layer.Combat" goes to the default of "Base Layer". A root has no parent, so it
            // restarts at its own default.
            return parent >= 0 ? g.machines[parent].defaultState : g.machines[machine].defaultState;
        }
        const Machine& m = g.machines[machine];
        const std::string& layerName = g.layers[m.layer].name;
        // The nearest meaning wins. From "Base Layer.Combat", destination "Idle" is tried as "Base
        // Layer.Combat.Idle", then "Base Layer.Idle", then "Idle" as a full path. Matches in
        // another layer are passed over, as a transition stays within its layer.
        for (const std::string& path : {m.fullPath + "." + t.destination, layerName + "." + t.destination,
                                        t.destination}) {
            if (auto s = g.stateByPath_.find(path); s != g.stateByPath_.end() && g.states[s->second].layer == m.layer)
                return s->second;
            if (auto sub = g.machineByPath_.find(path);
                sub != g.machineByPath_.end() && g.machines[sub->second].layer == m.layer)
                return g.machines[sub->second].defaultState;
        }
        return -1;
    };
    auto compile = [&](int machine, int source, int order, const AnimatorStateTransition& t, const std::string& from) {
        Transition out;
        out.data = &t;
        out.source = source;
        out.order = order;
        out.destination = resolve(machine, t);
        // The transition is kept even so, with destination -1, so positions still match the
        // controller's list.
        if (out.destination < 0)
            problem("transition from '" + from + "' goes to unknown state '" + t.destination + "'");
        for (const auto& c : t.conditions) {
            const int p = g.FindParam(c.parameter);
            if (p < 0) problem("transition from '" + from + "' tests unknown parameter '" + c.parameter + "'");
            else if (!ModeFits(c.mode, g.params[p].type))
                problem("transition from '" + from + "' tests " + TypeName(g.params[p].type) + " parameter '" +
                        c.parameter + "' with an unfitting condition");
            // An unknown parameter is stored as -1, so the index must be checked before it is used
            // on params.
            out.conditions.push_back({c.mode, p, c.threshold});
        }
        return out;
    };
    // A separate pass, because a transition may lead to a state that is numbered later. The state
    // list no longer grows here, so the reference stays valid.
    for (size_t si = 0; si < g.states.size(); ++si) {
        State& s = g.states[si];
        for (size_t ti = 0; ti < s.data->transitions.size(); ++ti)
            s.transitions.push_back(
                compile(s.machine, static_cast<int>(si), static_cast<int>(ti), s.data->transitions[ti], s.fullPath));
    }
    for (size_t mi = 0; mi < g.machines.size(); ++mi) {
        const Machine& m = g.machines[mi];
        // Any State transitions of nested machines are gathered on their layer, outer machines
        // first. Their source is -1, and order restarts at 0 for each machine, so it is not unique
        // within the layer.
        for (size_t ti = 0; ti < m.data->anyStateTransitions.size(); ++ti)
            g.layers[m.layer].anyState.push_back(compile(static_cast<int>(mi), -1, static_cast<int>(ti),
                                                         m.data->anyStateTransitions[ti], "Any State"));
    }
    return graph;
}

int AnimatorGraph::FindParam(const std::string& name) const {
    auto it = paramByName_.find(name);
    return it == paramByName_.end() ? -1 : it->second;
}

int AnimatorGraph::FindParamByHash(int hash) const {
    auto it = paramByHash_.find(hash);
    return it == paramByHash_.end() ? -1 : it->second;
}

// A negative layer searches all layers. In layer "Base Layer", "Run" is tried as a full path, then
// as "Base Layer.Run", and last as a short name, which also finds "Base Layer.Combat.Run".
int AnimatorGraph::FindState(int layer, const std::string& name) const {
    // Full path, then a path from a layer, then a short name.
    if (auto it = stateByPath_.find(name); it != stateByPath_.end())
        if (layer < 0 || states[it->second].layer == layer) return it->second;
    for (size_t li = 0; li < layers.size(); ++li) {
        if (layer >= 0 && static_cast<int>(li) != layer) continue;
        if (auto it = stateByPath_.find(layers[li].name + "." + name); it != stateByPath_.end()) return it->second;
    }
    // Several machines may hold the same short name; the lowest state index wins, so outer
    // machines come before those nested in them.
    for (size_t si = 0; si < states.size(); ++si)
        if ((layer < 0 || states[si].layer == layer) && states[si].data->name == name) return static_cast<int>(si);
    return -1;
}

int AnimatorGraph::FindStateByHash(int layer, int hash) const {
    // Two separate loops let a full path match anywhere beat an earlier short name match. Unlike
    // FindState(), a partial path such as "Combat.Run" is not found by its hash.
    for (size_t si = 0; si < states.size(); ++si)
        if ((layer < 0 || states[si].layer == layer) && states[si].fullPathHash == hash) return static_cast<int>(si);
    for (size_t si = 0; si < states.size(); ++si)
        if ((layer < 0 || states[si].layer == layer) && states[si].shortNameHash == hash) return static_cast<int>(si);
    return -1;
}

// The match is exact and case-sensitive, and the first layer with the name wins.
int AnimatorGraph::FindLayer(const std::string& name) const {
    for (size_t li = 0; li < layers.size(); ++li)
        if (layers[li].name == name) return static_cast<int>(li);
    return -1;
}

} // namespace platform
