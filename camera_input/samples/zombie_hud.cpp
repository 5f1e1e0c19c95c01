/*
 * Keeps the kill counts and draws them over the screen. Enemies reach it through Instance, which
 * uses the HUD stored by Awake or searches the scene when none is stored.
 */
#include "camera_input/samples/zombie_hud.h"

#include "platform/ui/texture2d.h"

namespace game {

ZombieHUD* ZombieHUD::Instance() {
    if (!instance_) instance_ = FindObjectOfType<ZombieHUD>();
    return instance_.get();
}

void ZombieHUD::Awake() {
    if (!instance_) instance_ = this;
}

void ZombieHUD::Start() {
    if (!Texture) Debug::LogWarning("ZombieHUD: its picture is missing; only the counts are shown");
}

void ZombieHUD::OnDestroy() {
    // Only the stored HUD clears the reference, so destroying a duplicate leaves the other in
    // place.
    if (instance_.get() == this) instance_ = nullptr;
}

std::string ZombieHUD::CountText() const { return std::to_string(worms_) + "\n\n" + std::to_string(zombies_); }

void ZombieHUD::OnGUI() {
    const float w = static_cast<float>(Screen::width);
    const float h = static_cast<float>(Screen::height);
    // The position scales with the screen but the size is fixed: at width 1920, 0.85 puts the left
    // edge at 1632.
    if (Texture) GUI::DrawTexture(Rect(TexturePosition.x * w, TexturePosition.y * h, 64, 128), Texture);
    GUI::Label(Rect(CountPosition.x * w, CountPosition.y * h, 100, 100), GUIContent(CountText()));
}

} // namespace game
