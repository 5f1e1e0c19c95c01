#pragma once
#include "core/game.h"

namespace game {

// Re-announces the stored volumes once when it starts, so every listener of the three
// channels hears them; its setters can be bound to interface controls.
class LocalSoundManager : public Behaviour {
    COMPONENT(LocalSoundManager)
public:
    // lifecycle
    void Start() override;

    // called by name (interface controls)
    void SetSoundVolume(float value);
    void SetMusicVolume(float value);
};

} // namespace game
