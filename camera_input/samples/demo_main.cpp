#include "camera_input/samples/demo_main.h"

namespace game {

void DemoMain::Awake() {
    Application::targetFrameRate = 60;
    // Seeded from the game's own clock, so that a session replays the same.
    Random::InitState(Time::frameCount);
}

void DemoMain::Start() { SetUp("ThirdPerson"); }

} // namespace game
