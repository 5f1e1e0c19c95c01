#pragma once
#include "platform/ui/layout_element.h"

namespace platform {

class Component;
class RectTransform;

// Runs the layout controllers (layout groups and fitters): every enabled controller in an
// active object, parents before children and fitters before groups on one object, first
// along x for all of them, then along y. Controllers register themselves while enabled.
class LayoutRebuilder {
public:
    static void RebuildAll();
    // The controllers inside `root` (itself included), now.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    static void MarkLayoutForRebuild(RectTransform*) {}

    static void Register(Component* controller);
    static void Unregister(Component* controller);
};

// Reading layout sizes from the ILayoutElement components of an element.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);   // at least the minimum
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }
    // The value of the highest-priority enabled provider with an opinion (>= 0), else
    // `defaultValue`.
    static float GetLayoutProperty(const RectTransform* rect, float (*property)(const ILayoutElement&),
                                   float defaultValue);
};

} // namespace platform
