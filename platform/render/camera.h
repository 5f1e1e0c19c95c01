#pragma once
#include <vector>

#include "platform/math/math.h"
#include "platform/object/component.h"

namespace platform {

class Material;

// A camera: its projection, the screen part it draws to, and the conversions between
// world, viewport and screen coordinates (screen: pixels from the bottom left; viewport:
// 0..1; z is the distance from the camera in world units).
class Camera : public Behaviour {
    COMPONENT(Camera)
public:
    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    // The first enabled camera tagged "MainCamera", or none.
    static Camera* main();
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

    float aspect() const;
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
};

} // namespace platform
