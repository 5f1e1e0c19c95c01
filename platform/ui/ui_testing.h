#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/math/vector2.h"

namespace platform {

class GameObject;
class RectTransform;

// Pointer gestures on the UI for tests and the app's scripted sessions. They are real
// touches played through Input (see TouchGestures), so everything between the finger and
// the handlers (raycasts, blocking, drag threshold) takes part; run frames to play them:
//     UITesting::Click("UI/Canvas/Shop/BuyButton");   // down next frame, up the frame after
//     Frames(2);
// A path is an object path as GameObject::Find takes it ("UI/Canvas/Panel/Button"); the
// gesture starts at the centre of that object's rectangle on screen. An object that is not
// found, inactive or without a RectTransform is reported with a warning and nothing is
// queued (false).
class UITesting {
public:
    static bool Tap(const Vector2& screenPoint);
    static bool Click(const std::string& path);
    static bool Drag(const Vector2& from, const Vector2& delta, float seconds);
    static bool Drag(const std::string& path, const Vector2& delta, float seconds);
    // Gestures still queued or playing.
    static bool Busy();

    // The centre of an element on screen (overlay canvases; camera canvases through the
    // camera part of the UI).
    static std::optional<Vector2> ScreenCenter(const RectTransform* rect);
    static std::optional<Vector2> ScreenCenter(const std::string& path);
    // Everything the raycasters find at a screen point, top first.
    static std::vector<GameObject*> RaycastAll(const Vector2& screenPoint);
    static GameObject* TopObjectAt(const Vector2& screenPoint);
};

} // namespace platform
