#pragma once

namespace game {

// Where the input presets read raw input from: the device's touch layout or the desktop's
// mouse and keys. The input manager sets the device switch every frame.
class InputWrapper {
public:
    static inline bool Mobile = false;
};

} // namespace game
