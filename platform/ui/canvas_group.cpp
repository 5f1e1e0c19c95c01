#include "platform/ui/canvas_group.h"

#include <algorithm>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

RectTransform* UIBehaviour::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

namespace {

// Every canvas group in existence, woken or not (a group counts from the moment it is on an
// object, as a search of the object's components would find it). Selectables ask for their
// groups every frame; the few groups of a scene are scanned far faster than every component
// of every ancestor is cast.
std::vector<const CanvasGroup*>& Live() {
    static std::vector<const CanvasGroup*> live;
    return live;
}

// Calls `visit` with each enabled group on `object` in component order (they are few: a
// scan of the live groups, in the order of the object's components when it has several).
template <class Visit>
void ForEachEnabledGroupOn(const GameObject* object, Visit&& visit) {
    int found = 0;
    for (const CanvasGroup* group : Live())
        if (group->gameObject() == object) ++found;
    if (found == 0) return;
    if (found == 1) {
        for (const CanvasGroup* group : Live())
            if (group->gameObject() == object) {
                if (group->enabled()) visit(*group);
                return;
            }
    }
    for (const auto& component : object->components())
        if (auto* group = dynamic_cast<const CanvasGroup*>(component.get()); group && group->enabled()) visit(*group);
}

} // namespace

CanvasGroup::CanvasGroup() { Live().push_back(this); }

CanvasGroup::CanvasGroup(const CanvasGroup& other)
    : Behaviour(other),
      ICanvasRaycastFilter(other),
      alpha(other.alpha),
      interactable(other.interactable),
      blocksRaycasts(other.blocksRaycasts),
      ignoreParentGroups(other.ignoreParentGroups) {
    Live().push_back(this);
}

CanvasGroup::~CanvasGroup() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

bool CanvasGroup::IsRaycastLocationValid(const Vector2&, const Camera*) const { return blocksRaycasts; }

float CanvasGroup::InheritedAlpha(const GameObject* object) {
    float alpha = 1.0f;
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        ForEachEnabledGroupOn(t->gameObject(), [&](const CanvasGroup& group) {
            alpha *= group.alpha;
            if (group.ignoreParentGroups) stop = true;
        });
        if (stop) break;
    }
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        bool blocked = false;
        ForEachEnabledGroupOn(t->gameObject(), [&](const CanvasGroup& group) {
            if (!group.interactable) blocked = true;
            if (group.ignoreParentGroups) stop = true;
        });
        if (blocked) return false;
        if (stop) break;
    }
    return true;
}

} // namespace platform
