#pragma once
#include "camera_input/modes/camera_mode.h"

namespace game {

// A camera that glides each frame toward a fixed viewpoint beside the shown object: Indent
// to its side, at its height and depth, looking at it. It has no parameter sets.
class ShopCameraMode : public CameraMode {
    COMPONENT(ShopCameraMode)
public:
    float Indent = -2.0f;
    float CameraSpeed = 0.01f;   // the part of the remaining way covered each frame
    Ref<GameObject> positionFinder;

    Type ModeType() const override { return Type::Shop; }
    void Init() override;
    void SetCameraTarget(Transform* target) override;
    void SetCameraConfigMode(const std::string&) override {}
    void GameUpdate() override;

private:
    void PlaceViewpoint();
};

} // namespace game
