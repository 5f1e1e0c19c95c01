#pragma once
#include <optional>

#include "platform/reflect/box.h"

namespace platform::detail {

// Box::ConvertTo between primitives and enumerations (see there for the rules).
std::optional<Box> ConvertScalar(const Box& value, const TypeInfo& target);

// Nearest integer, halves to even (2.5 gives 2, 3.5 gives 4), whatever the floating-point mode.
double RoundHalfToEven(double value);

// double to float by IEEE rounding to nearest; beyond the float range an infinity of that sign.
float NarrowToFloat(double value);

} // namespace platform::detail
