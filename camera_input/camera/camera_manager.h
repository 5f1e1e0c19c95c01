#pragma once
#include <memory>

#include "core/game.h"

namespace game {

// The scene component that owns the game camera's behaviour: its modes and the blend
// between them. Here: the scene's manager, its game camera and the GUI skin of the camera
// tuning windows.
class CameraManager : public Behaviour {
    COMPONENT(CameraManager)
public:
    // The stored manager; when none is stored, the first one in the scene (none when there
    // is none).
    static CameraManager* Instance();

    // editor values
    std::shared_ptr<GUISkin> GuiSkin;   // the tuning windows' skin, when set
    Ref<Camera> VelmoCamera;            // the game camera

    void Awake() override;

private:
    static inline Ref<CameraManager> instance_;
};

} // namespace game
