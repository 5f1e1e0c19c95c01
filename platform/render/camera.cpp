/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen.
 * OnEnable and OnDisable maintain the list that main and allCameras read. The conversions rest on
 * pixelRect, from which aspect follows unless overridden; screen points pass through viewport
 * space in both directions. They work directly from the transform's position and rotation, with z
 * positive in front of the camera, whereas the matrices flip z.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/render/media_module.h"
#include "platform/render/screen.h"

namespace platform {

namespace {

// Enabled cameras in the order they were enabled; each camera removes itself when it is
// disabled or destroyed.
std::vector<Camera*>& Enabled() {
    static auto* cameras = new std::vector<Camera*>();   // outlives static destruction
    return *cameras;
}

// Does nothing when the camera is not listed, so destroying one that was already disabled is fine.
void Forget(Camera* camera) {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), camera), list.end());
}

// Keeps a perspective divide finite for points in the camera's plane.
float NonZero(float depth) {
    constexpr float tiny = 1e-7f;
    if (depth >= 0.0f && depth < tiny) return tiny;
    if (depth < 0.0f && depth > -tiny) return -tiny;
    return depth;
}

} // namespace

Camera::Camera() { MediaModule::Ensure(); }
// A copy does not join the enabled list here; its own OnEnable does that.
Camera::Camera(const Camera& other) = default;
Camera::~Camera() { Forget(this); }

void Camera::OnEnable() {
    auto& list = Enabled();
    // Listed once even if enabled twice, or allCameras would return it twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() { Forget(this); }

Camera* Camera::main() {
    for (Camera* camera : Enabled())
        if (camera->gameObject() && camera->gameObject()->tag == "MainCamera") return camera;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    // Sorts a copy, because main relies on the list staying in the order of enabling.
    std::vector<Camera*> cameras = Enabled();
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

// Clamps the edges, not the size: on a screen 800 wide, x = -0.25 with width 1 runs from 0 to
// 0.75, giving 600 pixels from 0. A rect wholly off the screen ends up with zero width or height.
Rect Camera::pixelRect() const {
    const float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    const float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    if (aspectOverride_ > 0.0f) return aspectOverride_;
    const Rect r = pixelRect();
    // An empty rectangle counts as square, which avoids a division by zero.
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic)
        return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                                nearClipPlane, farClipPlane);
    return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Read right to left: moves the camera to the origin, then undoes its rotation. The z flip
    // comes last, so a point 10 units ahead ends at z = -10.
    const Matrix4x4 view = Matrix4x4::Rotate(Quaternion::Inverse(t->rotation())) * Matrix4x4::Translate(-t->position());
    return Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) * view;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    // The inverse of worldToCameraMatrix, so the flip is applied first here.
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one) * Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f));
}

// With a 90 degree field of view and aspect 2, the local point (5, 0, 10) gives nx = 5 / (10 * 1 *
// 2) = 0.25 and so viewport (0.625, 0.5, 10). Behind a perspective camera z is negative and x and
// y come out mirrored, so callers should check z.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform* t = transform();
    const Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
    const float a = aspect();
    float nx, ny;
    if (orthographic) {
        nx = local.x / (orthographicSize * a);
        ny = local.y / orthographicSize;
    } else {
        const float tanHalf = Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        const float d = NonZero(local.z);
        nx = local.x / (d * tanHalf * a);
        ny = local.y / (d * tanHalf);
    }
    return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Transform* t = transform();
    const float a = aspect();
    const float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
    Vector3 local;
    if (orthographic) {
        local = {nx * orthographicSize * a, ny * orthographicSize, viewport.z};
    } else {
        const float tanHalf = Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        // Undoes the divide by depth: 0.25 * 10 * 1 * 2 gives back 5. At z = 0 every viewport
        // point falls on the camera's position.
        local = {nx * viewport.z * tanHalf * a, ny * viewport.z * tanHalf, viewport.z};
    }
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    const float x = r.width > 0.0f ? (screen.x - r.x) / r.width : 0.0f;
    const float y = r.height > 0.0f ? (screen.y - r.y) / r.height : 0.0f;
    return {x, y, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// Ignores viewport.z and starts on the near plane. Orthographic rays are parallel; perspective
// ones point from the camera through the origin, so nearClipPlane must not be 0 there or the
// direction vanishes.
Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 origin = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, nearClipPlane));
    const Transform* t = transform();
    const Vector3 direction = orthographic ? t->forward() : origin - t->position();
    return Ray(origin, direction);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

} // namespace platform
