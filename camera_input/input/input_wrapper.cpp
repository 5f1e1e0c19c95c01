/*
 * Routes each raw input query to one of two sources, picked by the Mobile switch: the touch-layout
 * host on a device, the engine's own input otherwise. On both paths an unknown name gives zero or
 * false, so callers need no check of their own. Zoom, rotation and pan come from touch controls
 * alone and read as zero while the switch is off.
 */
#include "camera_input/input/input_wrapper.h"

#include "camera_input/input/mobile_controls.h"
#include "platform/frame/reset_hooks.h"

namespace game {

namespace {
// A reset engine reads desktop input until an input manager says otherwise.
const ResetHook forgetDevice([] { InputWrapper::Mobile = false; });
} // namespace

namespace {
// The host answers on a device; without one every query reads as untouched.
MobileControls* Host() { return InputWrapper::Mobile ? MobileControls::instance() : nullptr; }
} // namespace

// HasAxis is asked first so that a name it does not know reads as 0 and never reaches
// Input::GetAxis.
float InputWrapper::GetAxis(const std::string& key) {
    if (Mobile) return Host() ? Host()->GetAxis(key) : 0.0f;
    return Input::HasAxis(key) ? Input::GetAxis(key) : 0.0f;
}

// Buttons go through HasAxis as well, so a button must be known there under its name to be read at
// all.
bool InputWrapper::GetButton(const std::string& key) {
    if (Mobile) return Host() && Host()->GetButton(key);
    return Input::HasAxis(key) && Input::GetButton(key);
}

bool InputWrapper::GetButtonDown(const std::string& buttonName) {
    if (Mobile) return Host() && Host()->GetButtonDown(buttonName);
    return Input::HasAxis(buttonName) && Input::GetButtonDown(buttonName);
}

bool InputWrapper::GetButtonUp(const std::string& buttonName) {
    if (Mobile) return Host() && Host()->GetButtonUp(buttonName);
    return Input::HasAxis(buttonName) && Input::GetButtonUp(buttonName);
}

float InputWrapper::GetZoom(const std::string& key) { return Mobile && Host() ? Host()->GetZoom(key) : 0.0f; }
float InputWrapper::GetRotation(const std::string& key) { return Mobile && Host() ? Host()->GetRotation(key) : 0.0f; }
Vector2 InputWrapper::GetPan(const std::string& key) { return Mobile && Host() ? Host()->GetPan(key) : Vector2::zero; }

} // namespace game
