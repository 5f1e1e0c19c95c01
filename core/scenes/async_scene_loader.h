#pragma once
#include <memory>
#include <string>

#include "core/game.h"
#include "platform/ui/sprite.h"
#include "platform/ui/texture2d.h"

namespace game {

// The loading screen: after half a second it loads a scene asynchronously, replacing the
// current ones, and draws a progress bar in the immediate-mode GUI until the load is done.
class AsyncSceneLoader : public Behaviour {
    COMPONENT(AsyncSceneLoader)
public:
    static constexpr float StartPause = 0.5f;   // seconds of game time before the load starts

    // editor values: sprites of the interface atlas
    std::shared_ptr<Sprite> Back;
    std::shared_ptr<Sprite> Bar;

    // state
    float progress = 0.0f;   // 0..1
    bool loading = false;

    // Starts the loading screen and the load of the scene of that name.
    void LoadScene(const std::string& scene);

    // Draws the bar while loading.
    void OnGUI() override;

    // The bar's frame and fill on a screen of that size (GUI pixels, origin top left).
    static Rect FrameRect(float width, float height);
    static Rect BarRect(float width, float height, float progress);

    // The textures copied out of the sprites' atlas when the load started.
    const std::shared_ptr<Texture2D>& backTexture() const { return backTexture_; }
    const std::shared_ptr<Texture2D>& barTexture() const { return barTexture_; }

private:
    Routine LoadRoutine(std::string scene);
    std::shared_ptr<Texture2D> backTexture_;
    std::shared_ptr<Texture2D> barTexture_;
};

} // namespace game
