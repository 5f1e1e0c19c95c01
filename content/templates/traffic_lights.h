#pragma once
// The city's traffic light: template "TrafficLightPost", one light for one approach of a
// crossing. Its root stands on the road at the foot of the post; its forward faces the
// oncoming cars, whose lanes run to its right (+x) from the kerb.
#include "core/game.h"

namespace content {

// The name of the post inside the template, and of the stand-ins the city puts where a
// light goes (the generator replaces each of them with a copy).
constexpr const char* TrafficLightWorkpieceName = "TrafficLightWorkpiece";

// The light's timings, in seconds of a full phase: red and green each show this long
// between two yellows.
constexpr float TrafficLightRedTime = 16.0f;
constexpr float TrafficLightYellowTime = 3.0f;
constexpr float TrafficLightGreenTime = 16.0f;

// The post: a 4 m pole of 0.3 m on the kerb (its centre above the root, as a workpiece
// post stands in the city).
constexpr float TrafficLightPostHeight = 4.0f;
constexpr float TrafficLightPostSide = 0.3f;
constexpr float TrafficLightKerbHeight = 0.15f;

// The barrier across the approach's lanes, in the root's frame: 3 m toward the oncoming cars
// from the post, over the 4 m of two lanes that begin 0.5 m from it.
constexpr platform::Vector3 TrafficLightBarrierCenter(2.5f, 1.0f, 3.0f);
constexpr platform::Vector3 TrafficLightBarrierSize(4.0f, 2.0f, 1.0f);

platform::GameObject* BuildTrafficLightTemplate(platform::Scene& scene);

} // namespace content
