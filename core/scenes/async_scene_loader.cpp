/*
 * Copies two sprites into textures and draws them as a progress bar while a scene loads. LoadScene
 * prepares the textures and starts LoadRoutine, which writes progress once a frame. OnGUI shares
 * only the loading flag, progress and the textures with it, and draws nothing once the flag is
 * cleared.
 */
#include "core/scenes/async_scene_loader.h"

#include "core/utils/invariant_text.h"
#include "platform/gui/gui.h"
#include "platform/render/screen.h"

namespace game {

namespace {
// A texture of its own holding the pixels of the sprite's rectangle of its atlas.
std::shared_ptr<Texture2D> CopyOut(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite || !sprite->texture) return nullptr;
    const int width = static_cast<int>(sprite->rect.width);
    const int height = static_cast<int>(sprite->rect.height);
    if (width <= 0 || height <= 0) return nullptr;
    auto texture = Texture2D::Create(width, height);
    texture->name = sprite->name;
    texture->SetPixels(sprite->GetPixels());
    texture->Apply();
    return texture;
}
} // namespace

// The bar's full-length rectangle grown by 2 pixels on each side: on a 1000 by 500 screen the full
// bar is (100, 50, 800, 20) and the frame (98, 48, 804, 24).
Rect AsyncSceneLoader::FrameRect(float width, float height) {
    return Rect(0.1f * width - 2.0f, 0.1f * height - 2.0f, 0.8f * width + 4.0f, 0.04f * height + 4.0f);
}

Rect AsyncSceneLoader::BarRect(float width, float height, float progress) {
    return Rect(0.1f * width, 0.1f * height, 0.8f * width * progress, 0.04f * height);
}

void AsyncSceneLoader::LoadScene(const std::string& scene) {
    loading = true;
    backTexture_ = CopyOut(Back);
    barTexture_ = CopyOut(Bar);
    GUI::Enable();
    Debug::Log("scene:" + scene);
    StartCoroutine(LoadRoutine(scene));
}

// The name is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first wait.
Routine AsyncSceneLoader::LoadRoutine(std::string scene) {
    co_await WaitForSeconds(StartPause);
    std::shared_ptr<AsyncOperation> operation = SceneManager::LoadSceneAsync(scene);
    while (!operation->isDone) {
        progress = operation->progress;
        Debug::Log(InvariantText(progress));
        co_await NextFrame();
    }
    loading = false;
}

void AsyncSceneLoader::OnGUI() {
    if (!loading) return;
    const float width = static_cast<float>(Screen::width);
    const float height = static_cast<float>(Screen::height);
    GUI::DrawTexture(FrameRect(width, height), backTexture_);
    GUI::DrawTexture(BarRect(width, height, progress), barTexture_);
}

} // namespace game
