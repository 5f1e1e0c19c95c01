#pragma once
#include <vector>

#include "platform/object/object.h"
#include "platform/ui/event_data.h"
#include "platform/ui/ui_behaviour.h"

namespace platform {

class GameObject;

// The scene's event system: its settings, the selected object and raycasts over every
// enabled raycaster.
//
// Pointer events are processed once a frame by the UI module at the frame start (after
// Input has latched the frame's touches and mouse), whether or not an EventSystem object
// exists; an enabled EventSystem supplies pixelDragThreshold (10 otherwise). Touches are
// processed when there are any, else the mouse (when present). Per pointer, as the engine
// family does it:
//  - press: pointer down goes to the object under the pointer or its nearest ancestor with
//    a down handler; that object (else the nearest click handler) becomes pointerPress;
//    the nearest drag handler becomes pointerDrag (initialize-potential-drag is sent);
//  - move: enter and exit to the objects the pointer comes onto and leaves (each level up
//    to the common ancestor), drag begins once the pointer is pixelDragThreshold from the
//    press position (or at once when useDragThreshold is off), drag while it moves; a
//    drag handler other than the pressed object cancels the press (pointer up, no click);
//  - release: pointer up to pointerPress, click when the release is over the same click
//    handler and the press was not cancelled, drop to the object under the pointer, end
//    drag; a lifted finger also leaves every object it was over.
// Handlers run through ExecuteEvents, so a failing handler is logged and the rest go on.
class EventSystem : public UIBehaviour {
    COMPONENT(EventSystem)
public:
    // editor values
    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;
    Ref<GameObject> firstSelectedGameObject;

    // The first enabled event system, or null.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const;
    bool alreadySelecting() const;
    void SetSelectedGameObject(GameObject* selected);
    void SetSelectedGameObject(GameObject* selected, BaseEventData* data);

    // Everything under the pointer's position, top first.
    void RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) const;
    // Whether the pointer (-1: the mouse) is over a UI object.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // The same without an EventSystem object.
    static void RaycastAllRaycasters(PointerEventData& eventData, std::vector<RaycastResult>& raycastResults);
    static GameObject* SelectedObject();
    static void SetSelected(GameObject* selected, BaseEventData* data);
    static int DragThreshold();
    // Forgets the selection (the engine's reset).
    static void ResetSelection();
};

} // namespace platform
