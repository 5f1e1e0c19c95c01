#pragma once
// Umbrella header of the engine layer.
#include "platform/log/debug.h"
