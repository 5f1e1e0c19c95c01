#pragma once
#include <memory>

#include "core/game.h"

namespace platform {
class Texture2D;
}

namespace game {

// A vertical health bar drawn by the immediate-mode GUI: the empty bar and, over it, the full
// bar shortened from the top by the health lost.
class HealthBar : public Behaviour {
    COMPONENT(HealthBar)
public:
    static constexpr float Width = 50.0f;
    static constexpr float Height = 200.0f;

    // editor values
    std::shared_ptr<platform::Texture2D> EmptyTexture;
    std::shared_ptr<platform::Texture2D> FullTexture;
    Vector2 Position{0.02f, 0.1f};   // the bar's top left, as fractions of the screen

    void Start() override;
    void OnGUI() override;

    // 0 to 100.
    void SetHealth(float value);
    float Health() const { return health_; }
    // The screen rectangle of the full part.
    Rect FullRect() const;

private:
    float health_ = 100.0f;
};

} // namespace game
