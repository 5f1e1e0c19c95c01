/*
 * Turns touches, or the mouse when there are no touches, into enter, exit, press, click, drag and
 * scroll calls on UI objects. For a pointer it stores position and delta, raycasts for the object
 * underneath, then goes through press, hover and drag in that order, as the later steps read what
 * the press step stored. That state lives between calls in one map keyed by finger id or by the
 * negative mouse ids. A finger's entry goes when it lifts, while the mouse entries stay until
 * Reset.
 */
#include "platform/ui/pointer_input.h"

#include <algorithm>
#include <map>

#include "platform/frame/time.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/execute_events.h"

namespace platform {

namespace {

constexpr float kDoubleClickSeconds = 0.3f;

// A map keeps references to its entries valid while others are added, which ProcessMouse needs: it
// holds the left button's entry while creating those of the right and middle buttons.
std::map<int, PointerEventData>& Pointers() {
    static std::map<int, PointerEventData> pointers;
    return pointers;
}

Vector2& LastMouse() {
    static Vector2 last;
    return last;
}

RaycastResult FirstHit(PointerEventData& data) {
    std::vector<RaycastResult> results;
    EventSystem::RaycastAllRaycasters(data, results);
    for (const RaycastResult& r : results)
        if (r.gameObject) return r;
    return RaycastResult();
}

// The deepest object that holds both, where an object counts as its own ancestor: for a parent and
// its child this gives the parent. Null when either is null or they share no root.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* ta = a->transform(); ta; ta = ta->parent())
        for (Transform* tb = b->transform(); tb; tb = tb->parent())
            if (ta == tb) return ta->gameObject();
    return nullptr;
}

void RemoveHovered(PointerEventData& data, GameObject* go) {
    auto& h = data.hovered;
    h.erase(std::remove_if(h.begin(), h.end(), [&](const Ref<GameObject>& r) { return r.get() == go || !r; }), h.end());
}

// Exit the objects the pointer left and enter the ones it came onto, level by level up to
// their common ancestor.
void HandleExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    if (!newEnter || !data.pointerEnter) {
        // Loops over a copy, since an exit handler that changes the hovered list would otherwise
        // break the iteration.
        auto hovered = data.hovered;
        for (auto& ref : hovered)
            if (GameObject* go = ref.get()) ExecuteEvents::Execute(go, data, ExecuteEvents::pointerExitHandler);
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.get() == newEnter && newEnter) return;
    GameObject* commonRoot = CommonRoot(data.pointerEnter.get(), newEnter);
    if (GameObject* old = data.pointerEnter.get()) {
        for (Transform* t = old->transform(); t; t = t->parent()) {
            // Moving from one button to its sibling in a panel exits the first and enters the
            // second; the panel is the common root and gets neither call.
            if (commonRoot && commonRoot->transform() == t) break;
            GameObject* go = t->gameObject();
            ExecuteEvents::Execute(go, data, ExecuteEvents::pointerExitHandler);
            RemoveHovered(data, go);
        }
    }
    data.pointerEnter = newEnter;
    for (Transform* t = newEnter->transform(); t && t->gameObject() != commonRoot; t = t->parent()) {
        GameObject* go = t->gameObject();
        ExecuteEvents::Execute(go, data, ExecuteEvents::pointerEnterHandler);
        data.hovered.emplace_back(go);
    }
}

void DeselectIfSelectionChanged(GameObject* currentOverGo, PointerEventData& data) {
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (selectHandler != EventSystem::SelectedObject()) EventSystem::SetSelected(nullptr, &data);
}

// Press and release may both be true in one frame; the press part runs first, so a quick tap still
// gets down, up and click in order.
void ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch) {
    GameObject* currentOverGo = data.pointerCurrentRaycast.gameObject.get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = Vector2::zero;
        data.dragging = false;
        // Set before initializePotentialDrag is sent, so that handler can turn it off and have the
        // drag start at the first movement.
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        DeselectIfSelectionChanged(currentOverGo, data);
        // A finger does not hover before it lands, so the enter calls are sent here, ahead of
        // pointer down.
        if (touch && data.pointerEnter.get() != currentOverGo) HandleExitAndEnter(data, currentOverGo);

        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy(currentOverGo, data, ExecuteEvents::pointerDownHandler);
        GameObject* newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        if (!newPressed) newPressed = newClick;
        const float now = Time::unscaledTime;
        // Counted from press to press: presses on one object at 1.0, 1.2 and 1.6 seconds give 1, 2
        // and 1, as the last gap of 0.4 is too long. lastPress is filled at release.
        if (newPressed && newPressed == data.lastPress.get()) {
            data.clickCount = now - data.clickTime < kDoubleClickSeconds ? data.clickCount + 1 : 1;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        data.pointerPress = newPressed;
        data.rawPointerPress = currentOverGo;
        data.pointerClick = newClick;
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
        if (GameObject* drag = data.pointerDrag.get())
            ExecuteEvents::Execute(drag, data, ExecuteEvents::initializePotentialDrag);
    }
    if (released) {
        if (GameObject* press = data.pointerPress.get()) ExecuteEvents::Execute(press, data, ExecuteEvents::pointerUpHandler);
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        GameObject* click = data.pointerClick.get();
        // A click needs the release over the same click handler as the press, and rules out a
        // drop. ProcessDrag withdraws eligibility when the drag target is another object than the
        // pressed one.
        if (click && click == clickHandler && data.eligibleForClick) {
            ExecuteEvents::Execute(click, data, ExecuteEvents::pointerClickHandler);
        } else if (data.pointerDrag && data.dragging) {
            ExecuteEvents::ExecuteHierarchy(currentOverGo, data, ExecuteEvents::dropHandler);
        }
        data.eligibleForClick = false;
        data.lastPress = data.pointerPress;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        data.pointerClick = nullptr;
        // The end of the drag comes after the drop, so the drop handler still finds dragging and
        // pointerDrag set.
        if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging)
            ExecuteEvents::Execute(drag, data, ExecuteEvents::endDragHandler);
        data.dragging = false;
        data.pointerDrag = nullptr;
        if (touch) HandleExitAndEnter(data, nullptr);
    }
}

void ProcessMove(PointerEventData& data) { HandleExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get()); }

void ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging) {
        const float threshold = static_cast<float>(EventSystem::DragThreshold());
        // Measured from the press position, not per frame, and compared squared to spare a root.
        // With a threshold of 10, a move of (6, 8) gives 100 and starts the drag.
        if (!data.useDragThreshold || (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold) {
            if (GameObject* drag = data.pointerDrag.get()) ExecuteEvents::Execute(drag, data, ExecuteEvents::beginDragHandler);
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    // The drag belongs to another object than the press, as with a button inside a scrolling list:
    // the pressed one gets pointer up and loses its click. On later frames pointerPress is null,
    // so the pointer up is not repeated.
    if (data.pointerPress.get() != data.pointerDrag.get()) {
        if (GameObject* press = data.pointerPress.get()) ExecuteEvents::Execute(press, data, ExecuteEvents::pointerUpHandler);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    if (GameObject* drag = data.pointerDrag.get()) ExecuteEvents::Execute(drag, data, ExecuteEvents::dragHandler);
}

void ProcessTouches() {
    auto& pointers = Pointers();
    for (const Touch& touch : Input::touches()) {
        if (touch.type == TouchType::Indirect) continue;
        const bool created = !pointers.count(touch.fingerId);
        PointerEventData& data = pointers[touch.fingerId];
        data.pointerId = touch.fingerId;
        const bool pressed = touch.phase == TouchPhase::Began;
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // Without this a finger first seen in mid-move would get a delta measured from the entry's
        // default position.
        if (created || pressed) data.position = touch.position;
        data.delta = pressed ? Vector2::zero : touch.position - data.position;
        data.position = touch.position;
        data.button = PointerEventData::InputButton::Left;
        data.scrollDelta = Vector2::zero;
        data.Reset();
        // A canceled touch drops its last hit, so the release is not matched against whatever lies
        // under the finger.
        if (touch.phase == TouchPhase::Canceled) data.pointerCurrentRaycast.Clear();
        else data.pointerCurrentRaycast = FirstHit(data);
        ProcessPress(data, pressed, released, true);
        if (!released) {
            ProcessMove(data);
            ProcessDrag(data);
        } else {
            pointers.erase(touch.fingerId);
        }
    }
}

void ProcessMouse() {
    auto& pointers = Pointers();
    const Vector3 m = Input::mousePosition();
    const Vector2 position(m.x, m.y);
    Vector2& last = LastMouse();
    const bool firstTime = !pointers.count(PointerInput::kMouseLeftId);
    const Vector2 delta = firstTime ? Vector2::zero : position - last;
    last = position;

    PointerEventData& left = pointers[PointerInput::kMouseLeftId];
    left.pointerId = PointerInput::kMouseLeftId;
    left.position = position;
    left.delta = delta;
    left.scrollDelta = Input::mouseScrollDelta();
    left.button = PointerEventData::InputButton::Left;
    left.Reset();
    left.pointerCurrentRaycast = FirstHit(left);
    const RaycastResult hit = left.pointerCurrentRaycast;

    struct ButtonPointer {
        int id;
        int button;
        PointerEventData::InputButton kind;
    };
    const ButtonPointer buttons[3] = {{PointerInput::kMouseLeftId, 0, PointerEventData::InputButton::Left},
                                      {PointerInput::kMouseRightId, 1, PointerEventData::InputButton::Right},
                                      {PointerInput::kMouseMiddleId, 2, PointerEventData::InputButton::Middle}};
    for (const ButtonPointer& b : buttons) {
        PointerEventData& data = pointers[b.id];
        if (b.id != PointerInput::kMouseLeftId) {
            data.pointerId = b.id;
            data.position = position;
            data.delta = delta;
            data.scrollDelta = Vector2::zero;
            data.button = b.kind;
            data.Reset();
            data.pointerCurrentRaycast = hit;
        }
        const bool pressed = Input::GetMouseButtonDown(b.button);
        const bool released = Input::GetMouseButtonUp(b.button);
        ProcessPress(data, pressed, released, false);
        // Hover follows the left pointer alone, otherwise enter and exit would be sent once per
        // button.
        if (b.id == PointerInput::kMouseLeftId) ProcessMove(data);
        ProcessDrag(data);
    }
    if (left.IsScrolling()) {
        GameObject* scrollHandler = ExecuteEvents::GetEventHandler<IScrollHandler>(hit.gameObject.get());
        ExecuteEvents::ExecuteHierarchy(scrollHandler, left, ExecuteEvents::scrollHandler);
    }
}

} // namespace

void PointerInput::Process() {
    if (Input::touchCount() > 0) ProcessTouches();
    else if (Input::mousePresent()) ProcessMouse();
}

// The result points into the map and goes stale when the finger lifts or Reset runs, so don't keep
// it across frames.
PointerEventData* PointerInput::Data(int pointerId) {
    auto& pointers = Pointers();
    auto it = pointers.find(pointerId);
    return it == pointers.end() ? nullptr : &it->second;
}

std::vector<int> PointerInput::ActivePointerIds() {
    std::vector<int> ids;
    for (auto& [id, data] : Pointers()) ids.push_back(id);
    return ids;
}

bool PointerInput::IsPointerOverGameObject(int pointerId) {
    PointerEventData* data = Data(pointerId);
    return data && data->pointerEnter;
}

// No exit or up events are sent. With the mouse entry gone, the next mouse delta is zero.
void PointerInput::Reset() {
    Pointers().clear();
    LastMouse() = Vector2::zero;
}

} // namespace platform
