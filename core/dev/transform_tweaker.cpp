/*
 * Tweak checks the settings, then Copy applies the chosen parts to one pair of transforms and
 * calls itself for pairs of children with equal names.
 */
#include "core/dev/transform_tweaker.h"

#if CITY_DEV_BUILD

namespace game {

METHODS(TransformTweaker, {"Tweak", &TransformTweaker::Tweak});

void TransformTweaker::Tweak() {
    Transform* from = TargetTransform.get();
    Transform* to = ChangeableTransform.get();
    if (!from || !to) {
        Debug::LogError("Not set target transform or changable transform");
        return;
    }
    if (!copyPosition && !copyRotation && !copyScale) {
        Debug::LogError("At least one option should be selected in 'what to copy'");
        return;
    }
    Copy(from, to, 0);
}

// The parent is placed before its children, because moving it afterwards would shift children
// already set to world values.
void TransformTweaker::Copy(Transform* from, Transform* to, int depth) {
    if (copyPosition) {
        if (copyLocalValue)
            to->set_localPosition(from->localPosition());
        else
            to->set_position(from->position());
    }
    if (copyRotation) {
        if (copyLocalValue)
            to->set_localRotation(from->localRotation());
        else
            to->set_rotation(from->rotation());
    }
    // Scale is copied as a local value whatever copyLocalValue says.
    if (copyScale) to->set_localScale(from->localScale());
    // The two roots are at depth 0, so a howDeep of 1 reaches their direct children and stops
    // there.
    if (!recursive || depth >= howDeep) return;
    for (Transform* child : from->children())
        for (Transform* match : to->children())
            if (match->gameObject()->name == child->gameObject()->name) {
                Copy(child, match, depth + 1);
                // Only the first child with the name is used; a source child without a match is
                // passed over with its whole branch.
                break;
            }
}

} // namespace game

#endif
