#pragma once
#include "core/game.h"

namespace game {

// Small helpers on components and layers.
struct ExtensionMethods {
    // Detaches every child of t and destroys it at the end of the frame.
    static void DestroyChildrens(Transform* t);

    // Whether the mask has the bit of the layer (layer taken modulo 32, so 33 tests bit 1).
    static bool LayerInMask(LayerMask mask, int layer);

    // g's component T, or none; none for a missing g.
    template <class T>
    static T* MyGetComponent(GameObject* g) {
        return g ? g->GetComponent<T>() : nullptr;
    }
};

} // namespace game
