#pragma once
// The gang's hangout in the demo city: three gang members on guard at the west edge of the
// south-east park, who fight whoever hostile comes within sight.
#include "core/game.h"
#include "platform/math/vector3.h"

namespace content::city {

constexpr int GangHangoutCount = 3;
constexpr platform::Vector3 GangHangout[GangHangoutCount] = {
    platform::Vector3(213.0f, 0.15f, -240.0f), platform::Vector3(215.5f, 0.15f, -242.0f),
    platform::Vector3(211.0f, 0.15f, -243.0f)};
constexpr float GangHangoutHeading = 330.0f;   // looking up the avenue x = 200

void BuildGangHangout(platform::Scene& scene);

} // namespace content::city
