/*
 * Holds the table of sample scenes, each a name, a short description and a build function, and
 * registers them with the scene manager in table order under consecutive indexes.
 */
#include "content/samples/sample_scenes.h"

namespace content::samples {

// The table is built on the first call and kept for the rest of the program, so the returned
// reference stays valid.
const std::vector<SampleScene>& SampleScenes() {
    static const std::vector<SampleScene> scenes = {
        {"SampleDemo", "the camera modes and effects from GUI buttons, with the help screen", BuildDemoScene},
        {"SampleDummyDemo", "every camera mode on a dummy character, cursor locking", BuildDummyDemoScene},
        {"SampleMultiplayer", "three heroes, one local, the camera passed between them", BuildMultiplayerDemoScene},
        {"SampleZombies", "zombies and cave worms chasing the hero, with their score", BuildZombiesScene},
        {"SampleCustomInput", "the custom input preset fed from the mouse", BuildCustomInputScene},
        {"SampleSpawnDespawn", "the character spawned and despawned with the camera", BuildSpawnDespawnScene},
        {"SampleHealthBar", "a health bar drawn by the immediate-mode GUI", BuildHealthBarScene},
        {"SampleCameraSwitch", "cycling through several cameras", BuildCameraSwitchScene},
        {"SampleCrosshatch", "the crosshatch image effect on the camera", BuildCrosshatchScene},
    };
    return scenes;
}

void RegisterSampleScenes() {
    // SampleDemo gets 10, the next row 11, and SampleCrosshatch, the ninth, 18. A row put in the
    // middle moves the index of each later one, while names stay the same.
    int index = 10;   // after the game's own scenes
    for (const SampleScene& sample : SampleScenes()) platform::SceneManager::RegisterScene(sample.name, index++, sample.build);
}

} // namespace content::samples
