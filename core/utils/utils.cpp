/*
 * Copies the local pose of one transform tree onto another by walking both trees in step and
 * pairing children by index and name.
 */
#include "core/utils/utils.h"

#include <utility>
#include <vector>

namespace game {

namespace {

// Trying the same index first pairs same-named siblings one to one when both trees list them
// alike; a search by name alone would give each of them the first such child.
Transform* MatchingChild(const Transform* subject, int index, const std::string& name) {
    if (index < subject->childCount()) {
        Transform* same = subject->GetChild(index);
        if (same->gameObject()->name == name) return same;
    }
    for (Transform* child : subject->children())
        if (child->gameObject()->name == name) return child;
    return nullptr;
}

} // namespace

void Utils::CopyTransforms(Transform* ethalon, Transform* subject) {
    if (!ethalon || !subject) return;
    // Walked with an explicit list, so a deep hierarchy cannot exhaust the stack.
    std::vector<std::pair<Transform*, Transform*>> pending{{ethalon, subject}};
    while (!pending.empty()) {
        auto [from, to] = pending.back();
        pending.pop_back();
        to->set_localPosition(from->localPosition());
        to->set_localRotation(from->localRotation());
        to->set_localScale(from->localScale());
        // Pushed last to first, so the list hands the children back in ascending order.
        for (int i = from->childCount() - 1; i >= 0; --i) {
            Transform* child = from->GetChild(i);
            if (Transform* match = MatchingChild(to, i, child->gameObject()->name)) pending.emplace_back(child, match);
        }
    }
}

} // namespace game
