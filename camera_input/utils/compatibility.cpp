/*
 * Passes the object switches on to Debug, so their null handling lives there, and sets the cursor
 * directly. Popup::List keeps no state: the caller holds showList and listEntry and calls it on
 * each GUI pass.
 */
#include "camera_input/utils/compatibility.h"

#include "camera_input/utils/debug.h"
#include "platform/gui/gui.h"

namespace game::utils {

void Compatibility::SetVisible(GameObject* obj, bool status, bool includeInactive) {
    utils::Debug::SetVisible(obj, status, includeInactive);
}
bool Compatibility::IsActive(const GameObject* obj) { return utils::Debug::IsActive(obj); }
void Compatibility::SetActive(GameObject* obj, bool status) { utils::Debug::SetActive(obj, status); }
void Compatibility::SetActiveRecursively(GameObject* obj, bool status) { utils::Debug::SetActiveRecursively(obj, status); }
void Compatibility::EnableCollider(GameObject* obj, bool status) { utils::Debug::EnableCollider(obj, status); }
void Compatibility::Destroy(Object* obj, bool allowDestroyingAssets) { utils::Debug::Destroy(obj, allowDestroyingAssets); }
void Compatibility::SetCursorVisible(bool visible) { Cursor::visible = visible; }
void Compatibility::LockCursor(bool lock) { Cursor::lockState = lock ? CursorLockMode::Locked : CursorLockMode::Confined; }
bool Compatibility::IsCursorLocked() { return Cursor::lockState == CursorLockMode::Locked; }

bool Popup::List(const Rect& position, bool& showList, int& listEntry, const GUIContent& buttonContent,
                 const std::vector<std::string>& list, const ListCallBack& callback) {
    const Vector3 mouse = Input::mousePosition();
    const Vector2 pointer = GUIUtility::ScreenToGUIPoint(Vector2(mouse.x, mouse.y));
    // Opening comes before the early return, so the list already appears in the call that sees the
    // press.
    if (!showList && Input::GetMouseButtonDown(0) && position.Contains(pointer)) showList = true;
    GUI::Label(position, buttonContent);
    if (!showList) return false;

    // Three items make a list 60 high. It starts at the button's own top and so covers the button.
    const Rect listRect(position.x, position.y, position.width, static_cast<float>(ItemHeight * list.size()));
    GUI::Box(listRect, GUIContent(""));
    if (!list.empty()) {
        listEntry = GUI::SelectionGrid(listRect, listEntry, list, 1);
        // While the mouse button is held, the entry follows the pointer and replaces the grid's
        // answer. A pointer 45 below the top gives index 2; the clamp keeps the lower edge inside
        // the list.
        if (Input::GetMouseButton(0) && listRect.Contains(pointer)) {
            const int index = static_cast<int>((pointer.y - listRect.y) / static_cast<float>(ItemHeight));
            listEntry = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
        }
    }
    // A release anywhere closes the list and returns true, even outside it or with no items;
    // listEntry then keeps its last value.
    if (Input::GetMouseButtonUp(0)) {
        if (callback) callback();
        showList = false;
        return true;
    }
    return false;
}

} // namespace game::utils
