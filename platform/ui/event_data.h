#pragma once
#include <string>
#include <vector>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"

namespace platform {

class BaseRaycaster;

// One thing a raycast hit: the object, the raycaster that found it, and its place in the
// draw order.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;
    float distance = 0.0f;
    float index = 0.0f;
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;
    int displayIndex = 0;

    bool isValid() const;
    void Clear() { *this = RaycastResult(); }
    std::string ToString() const;
};

// What every UI event carries.
class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }
    GameObject* selectedObject() const;
    void set_selectedObject(GameObject* object);

private:
    bool used_ = false;
};

// A pointer (a finger or a mouse button) and where it is in its press and drag. Pointer
// ids: a finger's id for touches; -1, -2, -3 for the left, right and middle mouse buttons.
class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };
    enum class FramePressState { Pressed, Released, PressedAndReleased, NotChanged };

    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    InputButton button = InputButton::Left;
    float clickTime = 0.0f;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool dragging = false;

    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;       // received the press (or will receive the click)
    Ref<GameObject> lastPress;
    Ref<GameObject> rawPointerPress;    // under the pointer at the press
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerClick;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
    std::string ToString() const;
};

// Named event kinds for EventTrigger.
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

} // namespace platform
