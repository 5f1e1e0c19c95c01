/*
 * Keeps a shared list of registered layout controllers and runs them sorted by depth in the
 * hierarchy, so a parent can size its children before they lay out their own. Both rebuild calls
 * filter that list into plain pointers and pass it to one sort-and-run step; one covers the whole
 * list, the other a single subtree. The size queries keep no state: they scan the components of
 * one object and let priority, then magnitude, pick the value.
 */
#include "platform/ui/layout_rebuilder.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/frame/engine.h"
#include "platform/math/mathf.h"
#include "platform/object/game_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

namespace {

// Built on the first call, so registration does not depend on the order of static initialisation.
std::vector<Ref<Component>>& Controllers() {
    static std::vector<Ref<Component>> all;
    return all;
}

int Depth(const Transform* t) {
    int d = 0;
    for (; t->parent(); t = t->parent()) ++d;
    return d;
}

// A component that is not a Behaviour has no enabled state to ask for, so only its object's
// activity counts.
bool Usable(Component* c) {
    if (!c) return false;
    if (auto* b = dynamic_cast<Behaviour*>(c)) return b->isActiveAndEnabled();
    return c->gameObject()->activeInHierarchy();
}

// Works on its own list, so a controller that registers or unregisters during a layout call does
// not disturb the iteration.
void Run(std::vector<Component*> list) {
    std::stable_sort(list.begin(), list.end(), [](Component* a, Component* b) {
        const int da = Depth(a->transform()), db = Depth(b->transform());
        if (da != db) return da < db;
        if (a->gameObject() == b->gameObject()) {
            const bool sa = dynamic_cast<ILayoutSelfController*>(a) != nullptr;
            const bool sb = dynamic_cast<ILayoutSelfController*>(b) != nullptr;
            return sa && !sb;
        }
        return false;
    });
    // The x pass finishes for the whole list before y starts, because a height may depend on the
    // final width, as with wrapped text.
    for (int axis = 0; axis < 2; ++axis)
        for (Component* c : list) {
            auto* controller = dynamic_cast<ILayoutController*>(c);
            if (!controller) continue;
            Engine::SafeCall([&] {
                if (axis == 0) controller->SetLayoutHorizontal();
                else controller->SetLayoutVertical();
            });
        }
}

} // namespace

void LayoutRebuilder::Register(Component* controller) {
    auto& all = Controllers();
    // A second registration is ignored; otherwise the controller would run twice per axis.
    if (std::find(all.begin(), all.end(), Ref<Component>(controller)) == all.end()) all.emplace_back(controller);
}

void LayoutRebuilder::Unregister(Component* controller) {
    auto& all = Controllers();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [&](const Ref<Component>& r) { return !r || r.get() == controller; }),
              all.end());
}

void LayoutRebuilder::RebuildAll() {
    auto& all = Controllers();
    all.erase(std::remove_if(all.begin(), all.end(), [](const Ref<Component>& r) { return !r; }), all.end());
    std::vector<Component*> list;
    for (auto& r : all)
        if (Usable(r.get())) list.push_back(r.get());
    if (!list.empty()) Run(std::move(list));
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    std::vector<Component*> list;
    // Dead references stay in the list here and are passed over by the null test in Usable.
    for (auto& r : Controllers())
        if (Component* c = r.get(); Usable(c) && c->transform()->IsChildOf(root)) list.push_back(c);
    if (!list.empty()) Run(std::move(list));
}

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, float (*property)(const ILayoutElement&),
                                       float defaultValue) {
    if (!rect) return 0.0f;
    float value = defaultValue;
    int priority = INT_MIN;
    for (auto& component : rect->gameObject()->components()) {
        auto* element = dynamic_cast<ILayoutElement*>(component.get());
        if (!element) continue;
        if (auto* b = dynamic_cast<Behaviour*>(component.get()); b && !b->isActiveAndEnabled()) continue;
        const int p = element->layoutPriority();
        if (p < priority) continue;
        const float v = property(*element);
        // A negative value is dropped before it can raise the priority, so a lower provider still
        // counts: 50 at priority 0 and -1 at priority 1 give 50, while 50 and 30 give 30. At equal
        // priority the larger value wins.
        if (v < 0.0f) continue;
        if (p > priority) {
            value = v;
            priority = p;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    const float pref = axis == 0
                           ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                           : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    // A minimum of 120 with a preferred size of 80 gives 120.
    return Mathf::Max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

} // namespace platform
