#pragma once
#include <memory>

#include "platform/object/component.h"

namespace platform {

class Material;

// Projects its material onto what lies in its frustum (ground markers, blob shadows). Nothing
// is drawn; the values are kept for the game and tests (switch it with set_enabled).
class Projector : public Behaviour {
    COMPONENT(Projector)
public:
    Projector() = default;
    Projector(const Projector&) = default;

    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    float fieldOfView = 60.0f;
    float aspectRatio = 1.0f;
    bool orthographic = false;
    float orthographicSize = 10.0f;
    int ignoreLayers = 0;
    std::shared_ptr<Material> material;
};

} // namespace platform
