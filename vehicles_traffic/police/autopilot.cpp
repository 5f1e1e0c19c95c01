#include "vehicles_traffic/police/autopilot.h"

namespace game {

void Autopilot::InitChase(Rigidbody* body) {
    RootBody = body;
    isWorking = true;
    DriverWasKilled = false;
    DriverExit = false;
}

void Autopilot::DeInit() {
    isWorking = false;
    RootBody = nullptr;
    DriverWasKilled = false;
    DriverExit = false;
}

} // namespace game
