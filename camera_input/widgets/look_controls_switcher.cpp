/*
 * Passes view control from a touch pad to an aim stick for as long as a touch lasts, holding a set
 * of buttons down meanwhile. OnPointerDown disables the pad, enables the stick and hands it the
 * event; Release reverses this on pointer-up or disabling. A focus change restores the same idle
 * state without an event. Awake looks for the three partners and disables the component if one is
 * missing.
 */
#include "camera_input/widgets/look_controls_switcher.h"

namespace game {

void LookControlsSwitcher::Awake() {
    // The pad is searched for under the parent, while the stick and the button handler have to sit
    // on this object.
    if (!TouchPad)
        if (Transform* parent = transform()->parent())
            TouchPad = parent->gameObject()->GetComponentInChildren<platform::TouchPad>(true);
    if (!JoyPad) JoyPad = GetComponent<game::JoyPad>();
    if (!ButtonHandler) ButtonHandler = GetComponent<platform::ButtonHandler>();
    // All three are checked before giving up, so the log names every missing partner at once.
    bool complete = true;
    if (!TouchPad) {
        platform::Debug::LogError("Can't find `TouchPad`");
        complete = false;
    }
    if (!JoyPad) {
        platform::Debug::LogError("Can't find `JoyPad`");
        complete = false;
    }
    if (!ButtonHandler) {
        platform::Debug::LogError("Can't find `ButtonHandler`");
        complete = false;
    }
    if (!complete) set_enabled(false);
}

void LookControlsSwitcher::Start() {
    if (game::JoyPad* stick = JoyPad.get()) stick->Start();
}

void LookControlsSwitcher::OnEnable() {
    // This also runs the stick's SetUp, so its rest position is known even if the stick has not
    // woken yet.
    if (game::JoyPad* stick = JoyPad.get()) stick->ResetJoypadPosition();
}

void LookControlsSwitcher::OnDisable() { Release(nullptr); }

void LookControlsSwitcher::SetButtons(bool down) {
    platform::ButtonHandler* handler = ButtonHandler.get();
    if (!handler) return;
    // The presser presses the button it names; it names each of ours in turn.
    for (const std::string& name : InputButtons) {
        // The handler is left with the last name in the list, replacing whatever name it had.
        handler->Name = name;
        if (down)
            handler->SetDownState();
        else
            handler->SetUpState();
    }
}

void LookControlsSwitcher::OnPointerDown(PointerEventData& eventData) {
    if (platform::TouchPad* pad = TouchPad.get()) pad->set_enabled(false);
    if (game::JoyPad* stick = JoyPad.get()) {
        // Enabling makes the stick register its axes, which the drag begun by the next call writes
        // to.
        stick->set_enabled(true);
        stick->OnPointerDown(eventData);
    }
    SetButtons(true);
}

void LookControlsSwitcher::Release(PointerEventData* eventData) {
    if (game::JoyPad* stick = JoyPad.get()) {
        stick->set_enabled(false);
        // OnDisable passes no event. Disabling an enabled stick resets it in any case.
        if (eventData) stick->OnPointerUp(*eventData);
    }
    if (platform::TouchPad* pad = TouchPad.get()) pad->set_enabled(true);
    SetButtons(false);
}

void LookControlsSwitcher::OnPointerUp(PointerEventData& eventData) { Release(&eventData); }

// The argument is ignored, so gaining and losing focus both release everything. The explicit reset
// also covers a stick that was already disabled.
void LookControlsSwitcher::OnApplicationFocus(bool) {
    if (game::JoyPad* stick = JoyPad.get()) {
        stick->set_enabled(false);
        stick->ResetJoyPad();
    }
    if (platform::TouchPad* pad = TouchPad.get()) pad->set_enabled(true);
    SetButtons(false);
}

} // namespace game
