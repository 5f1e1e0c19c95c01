#pragma once
#include <string>

namespace app {

// What `--trace` prints once a second of game time: the session time, the active scene,
// the hero's position, heading (degrees, 0 north, 90 east), move state and health, and the
// camera mode. A field the running scene cannot tell (no hero yet, no game camera) reads "-".
class TraceProbe {
public:
    // "trace 12 s scene=Game hero=(5.50, 0.00, 30.00) facing=0 move=Default health=100 camera=ThirdPerson"
    static std::string Line(double seconds);
};

} // namespace app
