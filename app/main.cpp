// city: boots the engine, loads the first scene of the build settings and plays headless.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/options.h"
#include "content/layers.h"
#include "content/scenes.h"
#include "platform/app/app.h"
#include "platform/platform.h"

using namespace platform;

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(argc, argv, options, error)) {
        if (!error.empty()) std::fprintf(stderr, "city: %s\n", error.c_str());
        std::fprintf(stderr, "%s", app::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }

    if (!options.dataDir.empty()) Application::SetPersistentDataPath(options.dataDir);
    PlayerPrefs::OpenDefault();
    HostMessages::Attach();   // the host's messages are delivered on this thread
    Random::InitState(options.seed);

    content::RegisterLayersAndTags();
    content::RegisterScenes();
    Engine& engine = Engine::Instance();
    SceneManager::LoadScene(0);

    // Game time at 60 frames a second, as fast as the machine runs.
    const float dt = 1.0f / 60.0f;
    const int frames = static_cast<int>(options.seconds * 60.0 + 0.5);
    for (int i = 0; i < frames && !Application::IsQuitRequested(); ++i) engine.Frame(dt);
    if (frames == 0) engine.Frame(0.0f);

    Scene& scene = SceneManager::GetActiveScene();
    std::printf("city: %d frames, %d fixed steps, %.2f s of game time, scene \"%s\"\n", engine.frames(),
                engine.fixedSteps(), static_cast<double>(Time::time), scene.name().c_str());
    engine.Quit();
    PlayerPrefs::Save();
    engine.Reset();
    PlayerPrefs::Close();
    return 0;
}
