#pragma once
#include <memory>

#include "core/game.h"

namespace platform {
class Texture2D;
}

namespace game {

// The zombie sample's score: its picture and the counts of killed worms and zombies.
class ZombieHUD : public Behaviour {
    COMPONENT(ZombieHUD)
public:
    // editor values
    std::shared_ptr<platform::Texture2D> Texture;
    Vector2 TexturePosition{0.85f, 0.02f};   // fractions of the screen
    Vector2 CountPosition{0.9f, 0.05f};

    // The stored HUD, else the first in the scene; none without one.
    static ZombieHUD* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnGUI() override;

    void ZombieKilled() { ++zombies_; }
    void WormKilled() { ++worms_; }
    int Zombies() const { return zombies_; }
    int Worms() const { return worms_; }
    // What the HUD shows: the worm count, a blank line, the zombie count.
    std::string CountText() const;

private:
    int zombies_ = 0;
    int worms_ = 0;
    static inline Ref<ZombieHUD> instance_;
};

} // namespace game
