#include "platform/ui/canvas_group.h"

#include "platform/object/game_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

RectTransform* UIBehaviour::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool CanvasGroup::IsRaycastLocationValid(const Vector2&, const Camera*) const { return blocksRaycasts; }

float CanvasGroup::InheritedAlpha(const GameObject* object) {
    float alpha = 1.0f;
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (auto* group : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            alpha *= group->alpha;
            if (group->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (auto* group : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

} // namespace platform
