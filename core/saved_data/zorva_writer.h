#pragma once
// Writes a value as the saved-value text form, without recursion (road maps nest thousands of
// objects deep). See ZorvaSerializier for the form.
#include <string>

#include "core/game.h"

namespace game::zorva {

// The compact text of value as a top-level value (no declared type).
std::string Write(const Box& value);

} // namespace game::zorva
