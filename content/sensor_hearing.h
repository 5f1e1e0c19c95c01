#pragma once

namespace content {

// The physics settings of the sensors' trigger pairs: which kinds of sensor act on which
// other triggers (the other pairs of two triggers are then never made). The game scene
// declares it as it is built; it holds until the engine is reset.
void DeclareSensorHearing();

} // namespace content
