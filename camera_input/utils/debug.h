#pragma once
#include <string>

#include "core/game.h"

// The camera package's small tools. They live in their own namespace because their names
// (Debug in particular) would otherwise hide the engine's inside namespace game.
namespace game::utils {

// Null-safe switches on scene objects.
class Debug {
public:
    // Activates or deactivates obj; nothing when obj is none.
    static void SetActive(GameObject* obj, bool status);
    // obj exists and is active itself.
    static bool IsActive(const GameObject* obj);
    // Every descendant first (children before their parents), then obj.
    static void SetActiveRecursively(GameObject* obj, bool status);
    // Enables or disables every mesh renderer and skinned mesh renderer under obj (the
    // renderers of inactive children too when asked).
    static void SetVisible(GameObject* obj, bool status, bool includeInactive = false);
    // The mean of the bounds centres of the mesh renderers under obj; without any, the
    // bounds centre of the first skinned mesh renderer; else obj's position.
    static Vector3 GetCentroid(GameObject* obj);
    // Enables or disables every collider under obj.
    static void EnableCollider(GameObject* obj, bool status);
    // Schedules obj's destruction at the end of the frame; nothing when obj is none.
    static void Destroy(Object* obj, bool allowDestroyingAssets = false);
    // When false, logs the error "Assert! " followed by the message.
    static void Assert(bool condition, const std::string& message);
    static void Log(const std::string& text);
    static void ClearLog() {}
};

} // namespace game::utils
