#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"

namespace game::utils {

// Rows of the camera tuning window (immediate-mode GUI, automatic layout). Each row is a
// horizontal group that starts with its label, at most labelMaxWidth pixels wide (the
// integer slider's label excepted). The editing rows return whether the value changed.
// Controls are named after the label ("FOV", "FOV#field", "TargetOffset.x"...).
class GUIUtils {
public:
    static constexpr float labelMaxWidth = 130.0f;

    // A slider from min to max with a number field; the value is clamped.
    static bool SliderEdit(const std::string& label, float min, float max, float& value);
    static bool SliderEdit(const std::string& label, int min, int max, int& value);
    static bool Toggle(const std::string& label, bool& value);
    static bool String(const std::string& label, std::string& value);
    // One text field per component, read back in order; reading stops at the first field
    // that is not a number, which keeps its component and those after it.
    static bool Vector2(const std::string& label, platform::Vector2& value);
    static bool Vector3(const std::string& label, platform::Vector3& value);
    // A box of the label, full width, of that height.
    static void Separator(const std::string& label, float height);
    // Choices are not drawn: the first option is taken.
    static int Selection(const std::string& label, const std::vector<std::string>& options, int index);
    template <class E>
    static std::optional<E> EnumSelection(const std::string&, E) {
        return std::nullopt;
    }

    // A number as the fields show it ("." as the decimal point, shortest form).
    static std::string FormatNumber(float value);
    static std::optional<float> ParseNumber(const std::string& text);

private:
    static bool Components(const std::string& label, float* values, int count);
};

} // namespace game::utils
