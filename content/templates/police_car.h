#pragma once
#include "core/game.h"

namespace game {
class Autopilot;
}

namespace content {

// The visible drivers of the traffic and police cars and the police car itself:
//  - "DriverModel" (the seated person model), "DriverSeatStatus" (the seat's DriverStatus),
//    "CivilianDriver" and "PoliceDriver" (DummyDrivers whose NPCs are "Civilian" and
//    "PoliceOfficer", which must be built first);
//  - "PoliceCar": the car on the parked car's controller, interior and wreck, with a
//    PoliceSiren (red and blue lights, blinking mini-map marks, the siren);
//  - "Autopilot": the police car's driver, with its navigation agent and five box sensors.
struct PoliceCarTemplates {
    platform::GameObject* civilianDriver = nullptr;
    platform::GameObject* policeDriver = nullptr;
    platform::GameObject* policeCar = nullptr;
    platform::GameObject* autopilot = nullptr;
};
PoliceCarTemplates BuildPoliceCarTemplates(platform::Scene& scene);

// The autopilot template alone ("Autopilot"), built once per scene.
platform::GameObject* BuildAutopilotTemplate(platform::Scene& scene);
// A chase driver like "Autopilot" (its navigator and sensors) under another name, with the
// autopilot component `addPilot` adds (the robot car's driver), built once per scene.
platform::GameObject* BuildChaseDriverTemplate(platform::Scene& scene, const char* name,
                                               game::Autopilot* (*addPilot)(platform::GameObject*));

} // namespace content
