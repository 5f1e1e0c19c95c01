#pragma once
#include "core/game.h"

namespace game {

// The scene component that owns the game camera.
class CameraManager : public Behaviour {
    COMPONENT(CameraManager)
public:
    // The stored manager; when none is stored (or it was destroyed), the first one found in
    // the scene, which is then stored; none when the scene has none.
    static CameraManager* Instance();

    // editor values
    Ref<Camera> VelmoCamera;   // the game camera

    // lifecycle
    void Awake() override;

private:
    static inline Ref<CameraManager> instance;
};

} // namespace game
