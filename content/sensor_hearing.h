#pragma once

namespace content {

// The physics settings of the sensors' trigger pairs: which kinds of sensor act on which
// other triggers (the other pairs of two triggers are then never made). Not part of the
// game scene yet: the pairs it leaves out change the order in which the physics meets and
// solves the remaining contacts, which a long session's course follows (the demo session
// runs differently from the gang fight on), so it is measured beside the game's own frame
// (bench_npc) until it is taken into the scene.
void DeclareSensorHearing();

} // namespace content
