#pragma once
#include "platform/math/quaternion.h"
#include "platform/math/ray.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace platform {

class Behaviour;
class Camera;
class Canvas;
class RectTransform;

// The UI's camera-dependent operations, installed by the camera part of the UI
// (canvas_camera.cpp) when a canvas first gets a camera or a camera-based utility is used.
// Until then canvases behave as screen-space overlays and world-space canvases are not
// raycast; this keeps the screen-space UI free of the camera implementation. The rest of
// the UI only passes Camera pointers along; everything that looks inside one is here.
struct UICameraHooks {
    Camera* (*asCamera)(Behaviour* behaviour) = nullptr;
    Vector3 (*cameraForward)(const Camera* camera) = nullptr;
    Ray (*screenPointToRay)(const Camera* camera, const Vector2& screenPoint) = nullptr;
    Vector2 (*worldToScreenPoint)(const Camera* camera, const Vector3& world) = nullptr;
    Camera* (*mainCamera)() = nullptr;
    // Places a screen-space-camera canvas in front of its camera: the world position and
    // rotation of its rect's centre, its size in canvas units and its uniform scale.
    void (*placeCameraCanvas)(const Canvas& canvas, const Camera& camera, Vector3& position, Quaternion& rotation,
                              Vector2& size, float& scale) = nullptr;
    // The depth used to order raycast results from different cameras.
    float (*cameraDepth)(const Camera* camera) = nullptr;
};

// Null until installed.
const UICameraHooks* GetUICameraHooks();
// The storage the camera part fills (engine side).
UICameraHooks& UICameraHooksStorage();
void MarkUICameraHooksInstalled();
// Fills the hooks; defined with the camera part.
void InstallUICameraHooks();

} // namespace platform
