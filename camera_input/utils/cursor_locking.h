#pragma once
#include "core/game.h"

namespace game::utils {

// Locks the mouse cursor for desktop play. The input presets read IsLocked to fall back
// to the mouse when the right stick is at rest.
class CursorLocking : public Behaviour {
    COMPONENT(CursorLocking)
public:
    // editor values
    bool LockCursor = false;
    KeyCode LockKey = KeyCode::None;
    KeyCode UnlockKey = KeyCode::None;

    // Whether the cursor is locked, as of the last frame update.
    static inline bool IsLocked = false;

    // Locks and hides the cursor; unlocking confines it to the window and shows it. Both
    // keep LockCursor of the component in step.
    static void Lock();
    static void Unlock();

    void Awake() override;
    void Update() override;

private:
    static inline Ref<CursorLocking> instance_;
};

} // namespace game::utils
