#pragma once
// The local date as the plain preference keys of daily counters carry it: always the text
// MM/dd/yyyy, whatever the device's locale, so a day's key reads the same on every phone.
#include <string>

#include "platform/app/clock.h"

namespace game {

inline std::string LocalDateKeyText() { return platform::Clock::Now().ToString("MM/dd/yyyy"); }

} // namespace game
