#pragma once
#include <memory>
#include <string>

#include "core/game.h"

namespace game {

// The loading screen: after half a second it loads a scene asynchronously, replacing the
// current ones, and draws a progress bar in the immediate-mode GUI until the load is done.
class AsyncSceneLoader : public Behaviour {
    COMPONENT(AsyncSceneLoader)
public:
    static constexpr float StartPause = 0.5f;   // seconds of game time before the load starts

    // state
    float progress = 0.0f;   // 0..1
    bool loading = false;

    // Starts the loading screen and the load of the scene of that name.
    void LoadScene(const std::string& scene);

private:
    Routine LoadRoutine(std::string scene);
};

} // namespace game
