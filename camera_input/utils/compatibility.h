#pragma once
#include "core/game.h"

namespace game::utils {

// The null-safe switches of Debug again, with the cursor calls of desktop play: kept for
// code written against the older engine calls.
class Compatibility {
public:
    static void SetVisible(GameObject* obj, bool status, bool includeInactive = false);
    static bool IsActive(const GameObject* obj);
    static void SetActive(GameObject* obj, bool status);
    static void SetActiveRecursively(GameObject* obj, bool status);
    static void EnableCollider(GameObject* obj, bool status);
    static void Destroy(Object* obj, bool allowDestroyingAssets = false);
    static void SetCursorVisible(bool visible);
    // Locks the cursor to the window centre, or confines it to the window when not locking.
    static void LockCursor(bool lock);
    static bool IsCursorLocked();
};

// A drop-down list in the immediate-mode GUI: a press inside the button opens it, the items
// are shown 20 pixels apart under the button's top-left corner, and the next release picks
// the item under it, calls back, closes the list and answers true.
class Popup {
public:
    using ListCallBack = std::function<void()>;
    static constexpr int ItemHeight = 20;

    static bool List(const Rect& position, bool& showList, int& listEntry, const GUIContent& buttonContent,
                     const std::vector<std::string>& list, const ListCallBack& callback = {});
};

} // namespace game::utils
