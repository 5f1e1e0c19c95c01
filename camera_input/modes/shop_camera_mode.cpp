/*
 * Glides the camera toward a helper object that PlaceViewpoint sets beside the target and turns to
 * face it. The viewpoint is recomputed in Init and SetCameraTarget, not per frame.
 */
#include "camera_input/modes/shop_camera_mode.h"

namespace game {

void ShopCameraMode::Init() {
    CameraMode::Init();
    PlaceViewpoint();
}

void ShopCameraMode::SetCameraTarget(Transform* target) {
    CameraMode::SetCameraTarget(target);
    PlaceViewpoint();
}

void ShopCameraMode::PlaceViewpoint() {
    Transform* target = Target.get();
    if (!target) return;
    GameObject* finder = positionFinder.get();
    if (!finder) {
        finder = GameObject::Create("Position Finder");
        positionFinder = finder;
    }
    Transform* t = finder->transform();
    // Parent comes first: the local values below are copied from the target and only match under
    // the same parent.
    t->SetParent(target->parent());
    t->set_localRotation(target->localRotation());
    const Vector3 local = target->localPosition();
    t->set_localPosition(Vector3(Indent, local.y, local.z));
    t->LookAt(target->position());
}

void ShopCameraMode::GameUpdate() {
    GameObject* finder = positionFinder.get();
    Camera* camera = VelmoCamera.get();
    if (!finder || !camera) return;
    Transform* c = camera->transform();
    Transform* v = finder->transform();
    // CameraSpeed is a share per call: at 0.01, a gap of 10 shrinks to 9.9.
    c->set_position(Vector3::Lerp(c->position(), v->position(), CameraSpeed));
    c->set_rotation(Quaternion::Slerp(c->rotation(), v->rotation(), CameraSpeed));
}

} // namespace game
