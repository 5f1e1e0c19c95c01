#pragma once
#include "core/game.h"

namespace game::utils {

// Locks the mouse cursor for desktop play. The input presets read IsLocked to fall back
// to the mouse when the right stick is at rest.
class CursorLocking : public Behaviour {
    COMPONENT(CursorLocking)
public:
    static inline bool IsLocked = false;
};

} // namespace game::utils
