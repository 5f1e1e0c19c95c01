#pragma once
#include <vector>

#include "core/game.h"

namespace platform {
class Text;
}

namespace game {

// Cycles through a list of objects (cameras, usually), one active at a time, and shows the
// name of the active one.
class CameraSwitch : public Behaviour {
    COMPONENT(CameraSwitch)
public:
    // editor values
    std::vector<Ref<GameObject>> objects;
    Ref<platform::Text> text;

    int m_CurrentActiveObject = 0;

    void OnEnable() override;
    // Activates the next object (after the last, the first) and deactivates all others.
    void NextCamera();

private:
    void ShowName();
};

} // namespace game
