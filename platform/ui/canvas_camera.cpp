// The camera part of the UI: canvases with a camera and the camera forms of the rectangle
// utilities. Kept apart so that screen-space UI does not depend on the camera
// implementation; using anything here installs the camera hooks the rest of the UI calls.
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/object/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/ui_camera_hooks.h"

namespace platform {

namespace {

Ray CameraRay(const Camera* camera, const Vector2& screenPoint) {
    return camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
}

// Drops the z that the camera returns along with the screen position.
Vector2 CameraWorldToScreen(const Camera* camera, const Vector3& world) {
    const Vector3 p = camera->WorldToScreenPoint(world);
    return Vector2(p.x, p.y);
}

Camera* MainCamera() { return Camera::main(); }

// Gives null for a behaviour that is not a camera, which Canvas::worldCamera passes on as having
// no camera.
Camera* AsCamera(Behaviour* behaviour) { return dynamic_cast<Camera*>(behaviour); }

Vector3 CameraForward(const Camera* camera) { return camera->transform()->rotation() * Vector3::forward; }

// A missing camera counts as depth 0.
float CameraDepth(const Camera* camera) { return camera ? camera->depth : 0.0f; }

// Centres the canvas planeDistance ahead of the camera, turned the same way, and scales it so that
// its height spans the view. With orthographicSize 5, a pixel height of 1000 and a factor of 2,
// the height is 500 units, the view is 10 world units high and the scale is 0.02.
void PlaceCameraCanvas(const Canvas& canvas, const Camera& camera, Vector3& position, Quaternion& rotation,
                       Vector2& size, float& scale) {
    const float distance = canvas.planeDistance;
    const Transform* t = camera.transform();
    position = t->position() + t->forward() * distance;
    rotation = t->rotation();
    const float factor = canvas.scaleFactor();
    const float pixelHeight = static_cast<float>(camera.pixelHeight());
    const float pixelWidth = static_cast<float>(camera.pixelWidth());
    size = Vector2(pixelWidth / factor, pixelHeight / factor);
    // The perspective view grows with distance: 100 away with a 90 degree field of view, it is 2 *
    // 100 * tan(45°) = 200 high.
    const float worldHeight = camera.orthographic
                                  ? 2.0f * camera.orthographicSize
                                  : 2.0f * distance * std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    // One scale serves both axes, so the width fills the view when the camera's aspect matches its
    // pixel size. A zero height falls back to 1.
    scale = size.y > 0.0f ? worldHeight / size.y : 1.0f;
}

} // namespace

// Fills the table before marking it installed, so GetUICameraHooks does not hand out a half-filled
// one. Repeated calls store the same pointers again.
void InstallUICameraHooks() {
    UICameraHooks& hooks = UICameraHooksStorage();
    hooks.asCamera = &AsCamera;
    hooks.cameraForward = &CameraForward;
    hooks.screenPointToRay = &CameraRay;
    hooks.worldToScreenPoint = &CameraWorldToScreen;
    hooks.mainCamera = &MainCamera;
    hooks.placeCameraCanvas = &PlaceCameraCanvas;
    hooks.cameraDepth = &CameraDepth;
    MarkUICameraHooksInstalled();
}

void Canvas::set_worldCamera(Camera* camera) {
    // Needed first: worldCamera() returns null without the hooks, and the canvas would be treated
    // as an overlay.
    InstallUICameraHooks();
    worldCamera_ = static_cast<Behaviour*>(camera);
    if (auto* rt = rectTransform()) rt->ForceUpdateRectTransforms();
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    InstallUICameraHooks();
    return ScreenToLocalInRect(rect, screenPoint, camera, localPoint);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    InstallUICameraHooks();
    return ScreenToWorldInRect(rect, screenPoint, camera, worldPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
    InstallUICameraHooks();
    return ContainsScreenPoint(rect, screenPoint, camera);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    InstallUICameraHooks();
    // Without a camera, world x and y already are screen pixels, as they are below an overlay
    // canvas.
    if (!camera) return Vector2(worldPoint.x, worldPoint.y);
    return CameraWorldToScreen(camera, worldPoint);
}

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, const Vector2& screenPoint) {
    InstallUICameraHooks();
    // Without a camera, the overload that takes just the screen point builds the ray.
    if (!camera) return ScreenPointToRay(screenPoint);
    return CameraRay(camera, screenPoint);
}

} // namespace platform
