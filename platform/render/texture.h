#pragma once
// Textures are defined with the UI toolkit's images (pixels, PNG loading); materials refer
// to them through the Texture base.
#include "platform/ui/texture2d.h"
