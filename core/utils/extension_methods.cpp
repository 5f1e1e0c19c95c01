#include "core/utils/extension_methods.h"

namespace game {

void ExtensionMethods::DestroyChildrens(Transform* t) {
    if (!t) return;
    // Detaching first empties the list, so the loop ends although the destruction itself
    // waits for the end of the frame.
    while (t->childCount() > 0) {
        Transform* child = t->GetChild(0);
        child->SetParent(nullptr);
        Object::Destroy(child->gameObject());
    }
}

bool ExtensionMethods::LayerInMask(LayerMask mask, int layer) {
    // The bit index wraps the way a 32-bit shift count does, negative layers included.
    const unsigned bit = static_cast<unsigned>(layer) & 31u;
    return (static_cast<unsigned>(mask.value) & (1u << bit)) != 0;
}

} // namespace game
