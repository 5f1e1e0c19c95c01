#pragma once
#include <optional>
#include <string>

#include "core/game.h"

// Conversions of values read from the text form of camera parameter sets: numbers of any
// width (and number texts, read with "." as the decimal point) to the needed type. Numbers
// that are not finite are refused, so a bad file can never put NaN into the camera.
namespace game::config_values {

std::optional<float> ToFloat(const Box& value);
std::optional<int> ToInt(const Box& value);
std::optional<bool> ToBool(const Box& value);
std::optional<std::string> ToText(const Box& value);
// A short description of a value for warnings ("System.String", "null").
std::string Describe(const Box& value);

} // namespace game::config_values
