#pragma once
// The game's single entry to the engine: game code lives in namespace game and uses
// the engine's vocabulary unqualified.
#include "platform/platform.h"

namespace game {
using namespace platform;
} // namespace game
