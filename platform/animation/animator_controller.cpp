/*
 * Works out how a blend tree shares weight among its clips and answers lookups over the
 * controller's plain data. Weights reads only the tree and its two inputs. The Find methods scan
 * linearly and return pointers into the owning vectors, so growing those vectors invalidates the
 * results. Clip collection walks the nested machines recursively, while validation hands the whole
 * controller to the graph compiler and keeps just its complaints.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>
#include <functional>
#include <numeric>

#include "platform/animation/animator_graph.h"
#include "platform/math/mathf.h"

namespace platform {

void BlendTree::Weights(float x, float y, std::vector<float>& out) const {
    const size_t n = children.size();
    out.assign(n, 0.0f);
    if (n == 0) return;
    if (n == 1) {
        out[0] = 1.0f;
        return;
    }
    if (blendType == BlendTreeType::Simple1D) {
        std::vector<size_t> order(n);
        std::iota(order.begin(), order.end(), size_t{0});
        // Sorting indices rather than children keeps out aligned with the children's own order.
        // Equal thresholds stay in listed order.
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return children[a].threshold < children[b].threshold; });
        if (x <= children[order.front()].threshold) {
            out[order.front()] = 1.0f;
            return;
        }
        if (x >= children[order.back()].threshold) {
            out[order.back()] = 1.0f;
            return;
        }
        // Finds the pair of neighbours around x and blends linearly. With thresholds 0, 2 and 6
        // and x = 3, t is (3 - 2) / (6 - 2) = 0.25, giving weights 0, 0.75 and 0.25.
        for (size_t k = 0; k + 1 < n; ++k) {
            const float a = children[order[k]].threshold;
            const float b = children[order[k + 1]].threshold;
            if (x >= a && x <= b) {
                const float t = b > a ? (x - a) / (b - a) : 0.0f;
                out[order[k]] = 1.0f - t;
                out[order[k + 1]] = t;
                return;
            }
        }
        return;
    }
    // Gradient band interpolation over the children's positions.
    const Vector2 p(x, y);
    float total = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 pi = children[i].position;
        float w = 1.0f;
        for (size_t j = 0; j < n; ++j) {
            if (j == i) continue;
            const Vector2 pij = children[j].position - pi;
            const float len2 = Vector2::Dot(pij, pij);
            // Children at the same position would cause a division by zero, so they do not limit
            // each other.
            if (len2 <= 0.0f) continue;
            // The limit falls from 1 at child i to 0 at child j, and the tightest one wins. For
            // children at (0,0) and (1,0) with p at (0.25,0), the weights are 0.75 and 0.25.
            w = std::min(w, 1.0f - Vector2::Dot(p - pi, pij) / len2);
        }
        out[i] = std::max(0.0f, w);
        total += out[i];
    }
    if (total > 0.0f) {
        for (float& w : out) w /= total;
        return;
    }
    // No child has a positive weight, so the nearest takes it all; ties go to the earlier child.
    size_t nearest = 0;
    for (size_t i = 1; i < n; ++i)
        if ((children[i].position - p).sqrMagnitude() < (children[nearest].position - p).sqrMagnitude()) nearest = i;
    out[nearest] = 1.0f;
}

AnimatorState* AnimatorStateMachine::FindState(std::string_view stateName) {
    for (auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const AnimatorState* AnimatorStateMachine::FindState(std::string_view stateName) const {
    return const_cast<AnimatorStateMachine*>(this)->FindState(stateName);
}

// Searches direct sub-machines only, not deeper ones.
AnimatorStateMachine* AnimatorStateMachine::FindStateMachine(std::string_view machineName) {
    for (auto& m : stateMachines)
        if (m.name == machineName) return &m;
    return nullptr;
}

const AnimatorStateMachine* AnimatorStateMachine::FindStateMachine(std::string_view machineName) const {
    return const_cast<AnimatorStateMachine*>(this)->FindStateMachine(machineName);
}

const AnimatorControllerParameter* AnimatorController::FindParameter(std::string_view parameterName) const {
    for (const auto& p : parameters)
        if (p.name == parameterName) return &p;
    return nullptr;
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    auto add = [&](const std::shared_ptr<AnimationClip>& clip) {
        if (clip && std::find(out.begin(), out.end(), clip) == out.end()) out.push_back(clip);
    };
    // A named std::function lets the lambda call itself for nested machines.
    std::function<void(const AnimatorStateMachine&)> visit = [&](const AnimatorStateMachine& m) {
        for (const auto& s : m.states) {
            add(s.clip);
            if (s.blendTree)
                for (const auto& c : s.blendTree->children) add(c.clip);
        }
        for (const auto& sub : m.stateMachines) visit(sub);
    };
    for (const auto& layer : layers) visit(layer.stateMachine);
    return out;
}

std::vector<std::string> AnimatorController::Validate() const {
    std::vector<std::string> problems;
    // The graph only borrows the controller here; an aliasing pointer that owns nothing.
    std::shared_ptr<const AnimatorController> self(std::shared_ptr<const AnimatorController>(), this);
    // The returned graph is dropped at once, so the non-owning pointer need not outlast this call.
    AnimatorGraph::Compile(self, &problems);
    return problems;
}

} // namespace platform
