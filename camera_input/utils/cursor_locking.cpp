/*
 * Applies LockCursor to the cursor on every Update. Lock and Unlock write the flag back to the
 * component, so a key press or an outside call is not undone by the next Update.
 */
#include "camera_input/utils/cursor_locking.h"
#include "platform/frame/reset_hooks.h"

namespace game::utils {

namespace {
// A reset engine starts with the cursor free.
const ResetHook forgetLock([] { CursorLocking::IsLocked = false; });
} // namespace

void CursorLocking::Awake() { instance_ = this; }

void CursorLocking::Lock() {
    Cursor::lockState = CursorLockMode::Locked;
    Cursor::visible = false;
    if (CursorLocking* self = instance_.get()) self->LockCursor = true;
}

void CursorLocking::Unlock() {
    Cursor::lockState = CursorLockMode::Confined;
    Cursor::visible = true;
    if (CursorLocking* self = instance_.get()) self->LockCursor = false;
}

void CursorLocking::Update() {
    if (LockCursor)
        Lock();
    else
        Unlock();
    // Taken before the keys are read, so a lock made by key shows in IsLocked one Update later.
    IsLocked = Cursor::lockState == CursorLockMode::Locked;
    if (LockKey != KeyCode::None && Input::GetKeyDown(LockKey)) Lock();
    if (UnlockKey != KeyCode::None && Input::GetKeyDown(UnlockKey)) Unlock();
    if (Cursor::lockState != CursorLockMode::Locked) Cursor::visible = true;
}

} // namespace game::utils
