#pragma once
#include "platform/object/component.h"
#include "platform/ui/ui_behaviour.h"

namespace platform {

class GameObject;

// Controls a whole UI subtree: its alpha multiplies into every graphic below, and with
// interactable or blocksRaycasts off the selectables below are disabled or the graphics
// below are not hit by raycasts. ignoreParentGroups stops groups further up from counting.
class CanvasGroup : public Behaviour, public ICanvasRaycastFilter {
    COMPONENT(CanvasGroup)
public:
    CanvasGroup();
    CanvasGroup(const CanvasGroup& other);
    CanvasGroup& operator=(const CanvasGroup&) = delete;
    ~CanvasGroup() override;

    // editor values
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;

    // The product of the alphas of the enabled groups on `object` and above (stopping after
    // one that ignores its parents).
    static float InheritedAlpha(const GameObject* object);
    // False when an enabled group on `object` or above (up to one that ignores its parents)
    // is not interactable.
    static bool AllowsInteraction(const GameObject* object);
};

} // namespace platform
