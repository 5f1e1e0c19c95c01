/*
 * Queues scripted taps, clicks and drags with TouchGestures and answers where an element is and
 * what lies under a point. A path is resolved to a RectTransform, then to the middle of its
 * rectangle on screen, and the gesture starts there. Gesture calls first make sure the UI module
 * is registered, while queries bring the layout up to date before measuring. A true result means
 * the gesture was queued, not that it hit anything.
 */
#include "platform/ui/ui_testing.h"

#include "platform/input/touch_gestures.h"
#include "platform/log/debug.h"
#include "platform/object/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_camera_hooks.h"
#include "platform/ui/ui_module.h"

namespace platform {

std::optional<Vector2> UITesting::ScreenCenter(const RectTransform* rect) {
    if (!rect) return std::nullopt;
    // Layout runs first; otherwise an element moved or resized since the last pass would be
    // measured at its old place.
    UIModule::UpdateCanvases();
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are taken as diagonal opposites, so their mean is the centre even of a
    // rotated rectangle: (0, 0) and (200, 100) give (100, 50).
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    Canvas* canvas = nullptr;
    // The search starts at the element itself and stops at the nearest enabled canvas; disabled
    // ones are passed over.
    for (const Transform* t = rect; t && !canvas; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) canvas = c;
    // Without a canvas, or on an overlay one, world x and y already serve as screen coordinates.
    if (!canvas || canvas->isScreenSpaceOverlayLike()) return Vector2(centre.x, centre.y);
    const UICameraHooks* hooks = GetUICameraHooks();
    Camera* camera = canvas->rootCanvas()->worldCamera();
    if (!camera && hooks && hooks->mainCamera) camera = hooks->mainCamera();
    // With no camera or no projection hook the point cannot be converted, so the caller gets no
    // value instead of a wrong position.
    if (!hooks || !hooks->worldToScreenPoint || !camera) return std::nullopt;
    return hooks->worldToScreenPoint(camera, centre);
}

std::optional<Vector2> UITesting::ScreenCenter(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    if (!go) {
        Debug::LogWarning("UITesting: no active object at '" + path + "'");
        return std::nullopt;
    }
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    if (!rt) {
        Debug::LogWarning("UITesting: '" + path + "' is not a UI element");
        return std::nullopt;
    }
    auto centre = ScreenCenter(rt);
    if (!centre) Debug::LogWarning("UITesting: '" + path + "' is not on screen");
    return centre;
}

bool UITesting::Tap(const Vector2& screenPoint) {
    UIModule::Ensure();
    TouchGestures::Tap(screenPoint);
    return true;
}

bool UITesting::Click(const std::string& path) {
    UIModule::Ensure();
    auto centre = ScreenCenter(path);
    if (!centre) return false;
    TouchGestures::Tap(*centre);
    return true;
}

bool UITesting::Drag(const Vector2& from, const Vector2& delta, float seconds) {
    UIModule::Ensure();
    TouchGestures::Drag(from, delta, seconds);
    return true;
}

bool UITesting::Drag(const std::string& path, const Vector2& delta, float seconds) {
    UIModule::Ensure();
    auto centre = ScreenCenter(path);
    if (!centre) return false;
    TouchGestures::Drag(*centre, delta, seconds);
    return true;
}

bool UITesting::Busy() { return TouchGestures::Busy(); }

std::vector<GameObject*> UITesting::RaycastAll(const Vector2& screenPoint) {
    UIModule::UpdateCanvases();
    PointerEventData data;
    data.position = screenPoint;
    std::vector<RaycastResult> results;
    EventSystem::RaycastAllRaycasters(data, results);
    std::vector<GameObject*> out;
    // A result whose object reference is empty is dropped; the others keep their order, which
    // TopObjectAt relies on when it takes the front.
    for (auto& r : results)
        if (GameObject* go = r.gameObject.get()) out.push_back(go);
    return out;
}

GameObject* UITesting::TopObjectAt(const Vector2& screenPoint) {
    auto all = RaycastAll(screenPoint);
    return all.empty() ? nullptr : all.front();
}

} // namespace platform
