#pragma once
#include <string>

#include "core/game.h"

namespace game {

// Where the input presets read raw input from: the device's touch-layout host or the
// desktop's mouse and keys. The input manager sets the device switch every frame.
class InputWrapper {
public:
    static inline bool Mobile = false;

    static float GetAxis(const std::string& key);
    static bool GetButton(const std::string& key);
    static bool GetButtonDown(const std::string& buttonName);
    static bool GetButtonUp(const std::string& buttonName);
    static float GetZoom(const std::string& key);
    static float GetRotation(const std::string& key);
    static Vector2 GetPan(const std::string& key);
};

} // namespace game
