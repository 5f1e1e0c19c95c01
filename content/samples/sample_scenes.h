#pragma once
#include <string>
#include <vector>

#include "core/game.h"

namespace content::samples {

// The camera package's sample scenes, each opened on its own (`city --scene NAME`).
struct SampleScene {
    const char* name;
    const char* about;
    void (*build)(platform::Scene&);
};
const std::vector<SampleScene>& SampleScenes();

// Registers them in the build settings after the game's own scenes.
void RegisterSampleScenes();

void BuildDemoScene(platform::Scene& scene);
void BuildDummyDemoScene(platform::Scene& scene);
void BuildMultiplayerDemoScene(platform::Scene& scene);
void BuildZombiesScene(platform::Scene& scene);
void BuildCustomInputScene(platform::Scene& scene);
void BuildSpawnDespawnScene(platform::Scene& scene);
void BuildHealthBarScene(platform::Scene& scene);
void BuildCameraSwitchScene(platform::Scene& scene);
void BuildCrosshatchScene(platform::Scene& scene);

} // namespace content::samples
