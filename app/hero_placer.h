#pragma once
#include <string>

namespace app {

// Puts the hero of the running Game scene, on foot, on whatever lies under the point
// (x, z) of the map (a ray straight down from 1000 up, as the cheat panel's teleport casts
// it), facing `heading` degrees (0 north, 90 east), with the camera behind him. It is the
// scripted session's cut to the next scene of a demo: a step that starts its stretch from a
// known place whatever the stretches before it did. Refused with a warning when there is no
// hero, he is dead or in a vehicle, or nothing lies under the point; true when placed.
class HeroPlacer {
public:
    static bool Place(float x, float z, float heading, const std::string& where);
};

} // namespace app
