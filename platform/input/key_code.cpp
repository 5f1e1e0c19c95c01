/*
 * Translates between key codes and their two spellings, and maps mouse keys to button numbers. One
 * constant table serves both name lookups: KeyCodeFromName scans it from text to key, KeyCodeName
 * from key to text. A key without a row can be neither found by name nor named. MouseButtonOfKey
 * leaves the table alone and works on the enumerator values.
 */
#include "platform/input/key_code.h"

namespace platform {

namespace {

// The name pointers refer to string literals, which live as long as the program, so a row owns
// nothing.
struct KeyName {
    KeyCode key;
    const char* enumName;
    // Some settings names are far from the enumerator: "enter" is KeypadEnter while "return" is
    // Return, and "[1]" is Keypad1 while "1" is Alpha1.
    const char* settingsName;
};

// Every key with its enumerator name and its input-settings name.
const KeyName kKeyNames[] = {
    {KeyCode::None, "None", "none"},
    {KeyCode::Backspace, "Backspace", "backspace"},
    {KeyCode::Tab, "Tab", "tab"},
    {KeyCode::Clear, "Clear", "clear"},
    {KeyCode::Return, "Return", "return"},
    {KeyCode::Pause, "Pause", "pause"},
    {KeyCode::Escape, "Escape", "escape"},
    {KeyCode::Space, "Space", "space"},
    {KeyCode::Exclaim, "Exclaim", "!"},
    {KeyCode::DoubleQuote, "DoubleQuote", "\""},
    {KeyCode::Hash, "Hash", "#"},
    {KeyCode::Dollar, "Dollar", "$"},
    {KeyCode::Percent, "Percent", "%"},
    {KeyCode::Ampersand, "Ampersand", "&"},
    {KeyCode::Quote, "Quote", "'"},
    {KeyCode::LeftParen, "LeftParen", "("},
    {KeyCode::RightParen, "RightParen", ")"},
    {KeyCode::Asterisk, "Asterisk", "*"},
    {KeyCode::Plus, "Plus", "+"},
    {KeyCode::Comma, "Comma", ","},
    {KeyCode::Minus, "Minus", "-"},
    {KeyCode::Period, "Period", "."},
    {KeyCode::Slash, "Slash", "/"},
    {KeyCode::Alpha0, "Alpha0", "0"},
    {KeyCode::Alpha1, "Alpha1", "1"},
    {KeyCode::Alpha2, "Alpha2", "2"},
    {KeyCode::Alpha3, "Alpha3", "3"},
    {KeyCode::Alpha4, "Alpha4", "4"},
    {KeyCode::Alpha5, "Alpha5", "5"},
    {KeyCode::Alpha6, "Alpha6", "6"},
    {KeyCode::Alpha7, "Alpha7", "7"},
    {KeyCode::Alpha8, "Alpha8", "8"},
    {KeyCode::Alpha9, "Alpha9", "9"},
    {KeyCode::Colon, "Colon", ":"},
    {KeyCode::Semicolon, "Semicolon", ";"},
    {KeyCode::Less, "Less", "<"},
    {KeyCode::Equals, "Equals", "="},
    {KeyCode::Greater, "Greater", ">"},
    {KeyCode::Question, "Question", "?"},
    {KeyCode::At, "At", "@"},
    {KeyCode::LeftBracket, "LeftBracket", "["},
    {KeyCode::Backslash, "Backslash", "\\"},
    {KeyCode::RightBracket, "RightBracket", "]"},
    {KeyCode::Caret, "Caret", "^"},
    {KeyCode::Underscore, "Underscore", "_"},
    {KeyCode::BackQuote, "BackQuote", "`"},
    {KeyCode::A, "A", "a"},
    {KeyCode::B, "B", "b"},
    {KeyCode::C, "C", "c"},
    {KeyCode::D, "D", "d"},
    {KeyCode::E, "E", "e"},
    {KeyCode::F, "F", "f"},
    {KeyCode::G, "G", "g"},
    {KeyCode::H, "H", "h"},
    {KeyCode::I, "I", "i"},
    {KeyCode::J, "J", "j"},
    {KeyCode::K, "K", "k"},
    {KeyCode::L, "L", "l"},
    {KeyCode::M, "M", "m"},
    {KeyCode::N, "N", "n"},
    {KeyCode::O, "O", "o"},
    {KeyCode::P, "P", "p"},
    {KeyCode::Q, "Q", "q"},
    {KeyCode::R, "R", "r"},
    {KeyCode::S, "S", "s"},
    {KeyCode::T, "T", "t"},
    {KeyCode::U, "U", "u"},
    {KeyCode::V, "V", "v"},
    {KeyCode::W, "W", "w"},
    {KeyCode::X, "X", "x"},
    {KeyCode::Y, "Y", "y"},
    {KeyCode::Z, "Z", "z"},
    {KeyCode::Delete, "Delete", "delete"},
    {KeyCode::Keypad0, "Keypad0", "[0]"},
    {KeyCode::Keypad1, "Keypad1", "[1]"},
    {KeyCode::Keypad2, "Keypad2", "[2]"},
    {KeyCode::Keypad3, "Keypad3", "[3]"},
    {KeyCode::Keypad4, "Keypad4", "[4]"},
    {KeyCode::Keypad5, "Keypad5", "[5]"},
    {KeyCode::Keypad6, "Keypad6", "[6]"},
    {KeyCode::Keypad7, "Keypad7", "[7]"},
    {KeyCode::Keypad8, "Keypad8", "[8]"},
    {KeyCode::Keypad9, "Keypad9", "[9]"},
    {KeyCode::KeypadPeriod, "KeypadPeriod", "[.]"},
    {KeyCode::KeypadDivide, "KeypadDivide", "[/]"},
    {KeyCode::KeypadMultiply, "KeypadMultiply", "[*]"},
    {KeyCode::KeypadMinus, "KeypadMinus", "[-]"},
    {KeyCode::KeypadPlus, "KeypadPlus", "[+]"},
    {KeyCode::KeypadEnter, "KeypadEnter", "enter"},
    {KeyCode::KeypadEquals, "KeypadEquals", "equals"},
    {KeyCode::UpArrow, "UpArrow", "up"},
    {KeyCode::DownArrow, "DownArrow", "down"},
    {KeyCode::RightArrow, "RightArrow", "right"},
    {KeyCode::LeftArrow, "LeftArrow", "left"},
    {KeyCode::Insert, "Insert", "insert"},
    {KeyCode::Home, "Home", "home"},
    {KeyCode::End, "End", "end"},
    {KeyCode::PageUp, "PageUp", "page up"},
    {KeyCode::PageDown, "PageDown", "page down"},
    {KeyCode::F1, "F1", "f1"},
    {KeyCode::F2, "F2", "f2"},
    {KeyCode::F3, "F3", "f3"},
    {KeyCode::F4, "F4", "f4"},
    {KeyCode::F5, "F5", "f5"},
    {KeyCode::F6, "F6", "f6"},
    {KeyCode::F7, "F7", "f7"},
    {KeyCode::F8, "F8", "f8"},
    {KeyCode::F9, "F9", "f9"},
    {KeyCode::F10, "F10", "f10"},
    {KeyCode::F11, "F11", "f11"},
    {KeyCode::F12, "F12", "f12"},
    {KeyCode::F13, "F13", "f13"},
    {KeyCode::F14, "F14", "f14"},
    {KeyCode::F15, "F15", "f15"},
    {KeyCode::Numlock, "Numlock", "numlock"},
    {KeyCode::CapsLock, "CapsLock", "caps lock"},
    {KeyCode::ScrollLock, "ScrollLock", "scroll lock"},
    {KeyCode::RightShift, "RightShift", "right shift"},
    {KeyCode::LeftShift, "LeftShift", "left shift"},
    {KeyCode::RightControl, "RightControl", "right ctrl"},
    {KeyCode::LeftControl, "LeftControl", "left ctrl"},
    {KeyCode::RightAlt, "RightAlt", "right alt"},
    {KeyCode::LeftAlt, "LeftAlt", "left alt"},
    {KeyCode::RightCommand, "RightCommand", "right cmd"},
    {KeyCode::LeftCommand, "LeftCommand", "left cmd"},
    {KeyCode::LeftWindows, "LeftWindows", "left super"},
    {KeyCode::RightWindows, "RightWindows", "right super"},
    {KeyCode::AltGr, "AltGr", "alt gr"},
    {KeyCode::Help, "Help", "help"},
    {KeyCode::Print, "Print", "print screen"},
    {KeyCode::SysReq, "SysReq", "sys req"},
    {KeyCode::Break, "Break", "break"},
    {KeyCode::Menu, "Menu", "menu"},
    {KeyCode::Mouse0, "Mouse0", "mouse 0"},
    {KeyCode::Mouse1, "Mouse1", "mouse 1"},
    {KeyCode::Mouse2, "Mouse2", "mouse 2"},
    {KeyCode::Mouse3, "Mouse3", "mouse 3"},
    {KeyCode::Mouse4, "Mouse4", "mouse 4"},
    {KeyCode::Mouse5, "Mouse5", "mouse 5"},
    {KeyCode::Mouse6, "Mouse6", "mouse 6"},
    {KeyCode::JoystickButton0, "JoystickButton0", "joystick button 0"},
    {KeyCode::JoystickButton1, "JoystickButton1", "joystick button 1"},
    {KeyCode::JoystickButton2, "JoystickButton2", "joystick button 2"},
    {KeyCode::JoystickButton3, "JoystickButton3", "joystick button 3"},
    {KeyCode::JoystickButton4, "JoystickButton4", "joystick button 4"},
    {KeyCode::JoystickButton5, "JoystickButton5", "joystick button 5"},
    {KeyCode::JoystickButton6, "JoystickButton6", "joystick button 6"},
    {KeyCode::JoystickButton7, "JoystickButton7", "joystick button 7"},
    {KeyCode::JoystickButton8, "JoystickButton8", "joystick button 8"},
    {KeyCode::JoystickButton9, "JoystickButton9", "joystick button 9"},
};

} // namespace

// Accepts either spelling, matched whole and with case: "Space" and "space" both give
// KeyCode::Space, but "SPACE" gives nothing. The comparison uses the view's own length, so name
// needs no terminating zero. An empty name matches no row.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // The enumerator names of the whole table are tried before the first settings name, so a text
    // found in both columns would resolve as an enumerator name. The present rows don't collide,
    // since enumerator names start with a capital and settings names contain none.
    for (const KeyName& k : kKeyNames)
        if (name == k.enumName) return k.key;
    for (const KeyName& k : kKeyNames)
        if (name == k.settingsName) return k.key;
    // An empty optional means unknown. It differs from KeyCode::None, which is a successful result
    // for "None" or "none", so callers must test the optional and not the key.
    return std::nullopt;
}

// Gives the enumerator name, not the settings name: LeftShift comes back as "LeftShift", not "left
// shift". KeyCodeFromName accepts the names in either column, so the result can be stored and read
// back.
std::string KeyCodeName(KeyCode key) {
    // The first matching row wins, so if two rows held equal key values, the earlier one would
    // supply the name.
    for (const KeyName& k : kKeyNames)
        if (k.key == key) return k.enumName;
    // A value without a row gets the same text as KeyCode::None, so the result alone can't tell
    // the two apart.
    return "None";
}

// Reverses the sum Mouse0 + button with which Input::PressMouseButton forms its key: Mouse0 gives
// 0 and Mouse2 gives 2.
int MouseButtonOfKey(KeyCode key) {
    const int v = static_cast<int>(key);
    // Both ends count as mouse buttons. The range test and the subtraction hold only while Mouse0
    // to Mouse6 stay consecutive and in order in the enum.
    if (v >= static_cast<int>(KeyCode::Mouse0) && v <= static_cast<int>(KeyCode::Mouse6))
        return v - static_cast<int>(KeyCode::Mouse0);
    // Valid results start at 0, so -1 can't be mistaken for a button; test for it before using the
    // result as an index.
    return -1;
}

} // namespace platform
