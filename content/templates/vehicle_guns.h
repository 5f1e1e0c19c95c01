#pragma once
#include "core/game.h"

namespace content {

// The guns mounted on the helicopter and the walking machines, built on first use: the
// helicopter's gun controller "HelicopterGuns" (a minigun "HeliMinigun" and rocket pods
// "HeliRockets") and the machines' "MechGuns" (two guns "MechLaser" and a homing launcher
// "MechLauncher"). Their ammunition never runs out.
platform::GameObject* HelicopterGunsTemplate(platform::Scene& scene);
platform::GameObject* MechGunsTemplate(platform::Scene& scene);

} // namespace content
