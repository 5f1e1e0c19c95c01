#pragma once
#include <vector>

#include "platform/math/math.h"
#include "platform/object/component.h"

namespace platform {

class Material;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A camera: its projection, the screen part it draws to, and the conversions between
// world, viewport and screen coordinates (screen: pixels from the bottom left; viewport:
// 0..1; z is the distance from the camera in world units).
//
// The camera looks along its transform's forward (+z) with its up (+y); the transform's
// scale plays no part. Screen pixels are those of the virtual Screen, and the viewport is
// the camera's `rect` of it (clamped to the screen). Perspective cameras use the vertical
// field of view; orthographic ones show orthographicSize world units above and below the
// centre. projectionMatrix and worldToCameraMatrix follow the engine family's
// conventions (camera space looks down -z, clip space -1..1 in all three axes).
//
// A camera counts (main, allCameras, culling, image effects) while it is enabled on an
// active object.
class Camera : public Behaviour {
    COMPONENT(Camera)
public:
    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    // The first enabled camera tagged "MainCamera" (in the order they were enabled), or none.
    static Camera* main();
    // Every enabled camera, by depth (lowest first; equal depths in the order enabled).
    static std::vector<Camera*> allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    // editor values
    float fieldOfView = 60.0f;   // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int cullingMask = -1;
    Rect rect = Rect(0, 0, 1, 1);   // normalised viewport rectangle
    float depth = 0.0f;
    Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 0.0f);
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    int targetDisplay = 0;
    bool allowHDR = true;
    bool allowMSAA = true;
    bool useOcclusionCulling = true;
    int eventMask = -1;

    // Width over height of the pixel rectangle, unless set.
    float aspect() const;
    void set_aspect(float aspect) { aspectOverride_ = aspect > 0.0f ? aspect : 0.0f; }
    void ResetAspect() { aspectOverride_ = 0.0f; }
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float aspectOverride_ = 0.0f;
};

} // namespace platform
