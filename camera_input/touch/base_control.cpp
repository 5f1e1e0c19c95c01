/*
 * Gives touch controls their common base: saving and loading of their settings, switching of an
 * input group while touched, and tests of where a touch lies. Loading goes through the Read
 * functions, which fall back to the value already held. Layout is kept in fractions and turned
 * into pixels on each call, so it follows a change of screen size.
 */
#include "camera_input/touch/base_control.h"

#include "camera_input/input/game_input.h"
#include "camera_input/input/input_manager.h"

namespace game::mobile {

namespace {
std::optional<Box> Converted(const ControlData& data, const std::string& key, const TypeInfo& type) {
    auto it = data.find(key);
    // A key that is present but null counts as missing.
    if (it == data.end() || it->second.IsNull()) return std::nullopt;
    return it->second.ConvertTo(type);
}
} // namespace

float ReadFloat(const ControlData& data, const std::string& key, float fallback) {
    auto value = Converted(data, key, Reflect::TypeOf<float>());
    if (!value) return fallback;
    const float f = value->As<float>();
    // An infinite or NaN number is refused too, so it can't reach a position or size.
    return std::isfinite(f) ? f : fallback;
}

int ReadInt(const ControlData& data, const std::string& key, int fallback) {
    auto value = Converted(data, key, Reflect::TypeOf<std::int32_t>());
    return value ? value->As<std::int32_t>() : fallback;
}

bool ReadBool(const ControlData& data, const std::string& key, bool fallback) {
    auto it = data.find(key);
    // Booleans and strings must have exactly this type; unlike numbers they are not converted, so
    // a number 1 keeps the fallback.
    if (it == data.end() || !it->second.Is<bool>()) return fallback;
    return it->second.As<bool>();
}

std::string ReadString(const ControlData& data, const std::string& key, const std::string& fallback) {
    auto it = data.find(key);
    if (it == data.end() || !it->second.Is<std::string>()) return fallback;
    return it->second.As<std::string>();
}

void BaseControl::Init(TouchProcessor* processor) { touchProcessor = processor; }

// The keys must match those in DeserializeJSON. Enums are stored as 32-bit integers, so their
// numeric values are part of the saved form. Type is written here but not read back there, since
// each class fixes its own.
ControlData BaseControl::SerializeJSON() const {
    ControlData data;
    data["PositionX"] = Box::Of(Position.x);
    data["PositionY"] = Box::Of(Position.y);
    data["SizeX"] = Box::Of(Size.x);
    data["SizeY"] = Box::Of(Size.y);
    data["PreserveTextureRatio"] = Box::Of(PreserveTextureRatio);
    data["Side"] = Box::Of(static_cast<std::int32_t>(Side));
    data["Type"] = Box::Of(static_cast<std::int32_t>(Type()));
    data["InputGroup"] = Box::Of(static_cast<std::int32_t>(DisableInputGroup));
    data["TouchIndex"] = Box::Of(static_cast<std::int32_t>(TouchIndex));
    data["TouchIndexAux"] = Box::Of(static_cast<std::int32_t>(TouchIndexAux));
    data["InputKey0"] = Box::Of(InputKey0);
    data["InputKey1"] = Box::Of(InputKey1);
    data["HideGUI"] = Box::Of(HideGUI);
    data["Priority"] = Box::Of(static_cast<std::int32_t>(Priority));
    return data;
}

// Every read passes the current field as its fallback, so partial data changes only the keys it
// holds.
void BaseControl::DeserializeJSON(const ControlData& data) {
    Position = Vector2(ReadFloat(data, "PositionX", Position.x), ReadFloat(data, "PositionY", Position.y));
    Size = Vector2(ReadFloat(data, "SizeX", Size.x), ReadFloat(data, "SizeY", Size.y));
    PreserveTextureRatio = ReadBool(data, "PreserveTextureRatio", PreserveTextureRatio);
    const int side = ReadInt(data, "Side", static_cast<int>(Side));
    // The range check comes before the cast, so a number outside the enum leaves Side unchanged: 3
    // is ignored.
    if (side >= 0 && side <= 2) Side = static_cast<ControlSide>(side);
    const int group = ReadInt(data, "InputGroup", DisableInputGroup);
    if (group >= 0 && group <= 3) DisableInputGroup = group;
    TouchIndex = ReadInt(data, "TouchIndex", TouchIndex);
    TouchIndexAux = ReadInt(data, "TouchIndexAux", TouchIndexAux);
    InputKey0 = ReadString(data, "InputKey0", InputKey0);
    InputKey1 = ReadString(data, "InputKey1", InputKey1);
    HideGUI = ReadBool(data, "HideGUI", HideGUI);
    Priority = ReadInt(data, "Priority", Priority);
}

void BaseControl::OnTouchDown() {
    if (InputManager* inputs = InputManager::Instance())
        inputs->EnableInputGroup(static_cast<InputGroup>(DisableInputGroup), false);
}

// Enables the group that DisableInputGroup names now, so the field must not change between touch
// down and touch up, or the group switched off stays off.
void BaseControl::OnTouchUp() {
    if (InputManager* inputs = InputManager::Instance())
        inputs->EnableInputGroup(static_cast<InputGroup>(DisableInputGroup), true);
}

Rect BaseControl::ScreenRect() const {
    const float w = static_cast<float>(Screen::width);
    const float h = static_cast<float>(Screen::height);
    return Rect(Position.x * w, Position.y * h, Size.x * w, Size.y * h);
}

// On a screen 1080 high, a touch at y 1000 from the bottom becomes 80 from the top. Applying it
// twice gives the first value back.
Vector2 BaseControl::FromBottom(const Vector2& position) {
    return Vector2(position.x, static_cast<float>(Screen::height) - position.y);
}

bool BaseControl::ContainsTouch(const Vector2& touchPosition) const {
    // The rectangle counts from the top and touches from the bottom, so the touch is flipped
    // before the test.
    return ScreenRect().Contains(FromBottom(touchPosition));
}

bool BaseControl::OnSide(const Vector2& touchPosition) const {
    // The middle belongs to the right: at width 1920, x 960 is Right and 959 is Left. Only x
    // matters, so no flip is needed.
    const float half = static_cast<float>(Screen::width) * 0.5f;
    switch (Side) {
        case ControlSide::Left: return touchPosition.x < half;
        case ControlSide::Right: return touchPosition.x >= half;
        case ControlSide::Arbitrary: return true;
    }
    return true;
}

// Accepts the -1 that TouchIndex holds by default and returns null for it. The pointer leads into
// the processor's own array, so what it shows changes with the next scan.
const SimTouch* BaseControl::TouchAt(int index) const {
    if (!touchProcessor || index < 0 || index > 1) return nullptr;
    const SimTouch& touch = touchProcessor->touches[static_cast<std::size_t>(index)];
    return touch.Status == TouchStatus::Invalid ? nullptr : &touch;
}

} // namespace game::mobile
