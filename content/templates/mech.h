#pragma once
#include "core/game.h"

namespace content {

// The walking machines: "MechBigfoot" (a big-footed machine driven by a MechBigfootController)
// and "MechSpider" (a spider-legged one driven by a MechSpiderController), each with its
// controller template and the animator that walks it by root motion.
struct MechTemplates {
    platform::GameObject* Bigfoot = nullptr;
    platform::GameObject* Spider = nullptr;
};
MechTemplates BuildMechTemplates(platform::Scene& scene);

// Speeds of the machines' walk clips, metres and degrees per second.
constexpr float MechWalkSpeed = 3.0f;
constexpr float MechBackSpeed = 1.5f;
constexpr float MechTurnSpeed = 45.0f;

} // namespace content
