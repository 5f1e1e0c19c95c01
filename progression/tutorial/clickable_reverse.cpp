/*
 * Passes pointer events through to the UI below this layer. Each incoming event is cast again
 * through RootRaycaster and given to the objects found. Press and drag handlers are also
 * remembered with a copy of the event, so that they still get their up or end-drag call when the
 * pointer leaves, the drag ends or the layer is disabled.
 */
#include "progression/tutorial/clickable_reverse.h"

#include "platform/ui/execute_events.h"
#include "platform/ui/graphic_raycaster.h"

namespace game {

namespace {

// The live, enabled components of `object` that handle events of kind H.
template <class H>
std::vector<Component*> HandlersOf(GameObject* object) {
    std::vector<Component*> handlers;
    for (Component* component : object->GetComponents<Component>()) {
        if (!dynamic_cast<H*>(component)) continue;
        // Components that are not Behaviours have no enabled state to test and are kept.
        if (auto* behaviour = dynamic_cast<Behaviour*>(component); behaviour && !behaviour->isActiveAndEnabled()) continue;
        handlers.push_back(component);
    }
    return handlers;
}

template <class H, class F>
void Send(Component* component, F&& call) {
    // Casts again because a remembered pointer-down handler need not handle pointer-up as well;
    // one that does not is passed over.
    if (H* handler = dynamic_cast<H*>(component)) {
        // An exception is logged here so that the remaining handlers still get the event.
        try {
            call(*handler);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

} // namespace

std::vector<GameObject*> ClickableReverse::HitsBelow(PointerEventData& eventData) {
    std::vector<GameObject*> objects;
    BaseRaycaster* raycaster = RootRaycaster.get();
    if (!raycaster) return objects;
    std::vector<RaycastResult> hits;
    raycaster->Raycast(eventData, hits);
    for (const RaycastResult& hit : hits) {
        GameObject* object = hit.gameObject.get();
        // Without skipping its own object, the layer would send the event to itself again and
        // again.
        if (object && object != gameObject()) objects.push_back(object);
    }
    return objects;
}

void ClickableReverse::OnPointerDown(PointerEventData& eventData) {
    pressed_.clear();
    for (GameObject* object : HitsBelow(eventData))
        for (Component* handler : HandlersOf<IPointerDownHandler>(object)) {
            Send<IPointerDownHandler>(handler, [&](IPointerDownHandler& h) { h.OnPointerDown(eventData); });
            pressed_.emplace_back(handler);
        }
    // Kept by value, since FlushPress may need it after this call has returned.
    pressEvent_ = eventData;
    hasPress_ = true;
}

void ClickableReverse::OnPointerUp(PointerEventData& eventData) {
    // The release goes to what lies under the pointer now, not to the remembered handlers.
    for (GameObject* object : HitsBelow(eventData)) ExecuteEvents::Execute(object, eventData, ExecuteEvents::pointerUpHandler);
    // Forgetting the press keeps a later exit or disable from sending a second pointer-up.
    pressed_.clear();
    hasPress_ = false;
}

void ClickableReverse::OnPointerClick(PointerEventData& eventData) {
    for (GameObject* object : HitsBelow(eventData)) ExecuteEvents::Execute(object, eventData, ExecuteEvents::pointerClickHandler);
}

void ClickableReverse::OnDrag(PointerEventData& eventData) {
    for (GameObject* object : HitsBelow(eventData))
        for (Component* handler : HandlersOf<IDragHandler>(object)) {
            Send<IDragHandler>(handler, [&](IDragHandler& h) { h.OnDrag(eventData); });
            dragged_.emplace_back(handler);
        }
    dragEvent_ = eventData;
    hasDrag_ = true;
}

// Ends the drag on the remembered handlers, wherever the pointer is by now.
void ClickableReverse::OnEndDrag(PointerEventData&) { FlushDrags(); }

void ClickableReverse::OnPointerExit(PointerEventData&) { FlushPress(); }

void ClickableReverse::OnDisable() {
    // The flags limit this to a press or drag still open.
    if (hasPress_) FlushPress();
    if (hasDrag_) FlushDrags();
}

void ClickableReverse::FlushPress() {
    // The list is moved out and the flag cleared before any handler runs: a handler that disables
    // this layer re-enters through OnDisable, which then finds nothing left to send.
    std::vector<Ref<Component>> pressed = std::move(pressed_);
    pressed_.clear();
    PointerEventData event = pressEvent_;
    hasPress_ = false;
    for (const Ref<Component>& handler : pressed)
        if (Component* c = handler.get()) Send<IPointerUpHandler>(c, [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
}

void ClickableReverse::FlushDrags() {
    // Taken out before the calls for the same reason as in FlushPress.
    std::vector<Ref<Component>> dragged = std::move(dragged_);
    dragged_.clear();
    PointerEventData event = dragEvent_;
    hasDrag_ = false;
    for (const Ref<Component>& handler : dragged)
        if (Component* c = handler.get()) Send<IEndDragHandler>(c, [&](IEndDragHandler& h) { h.OnEndDrag(event); });
}

} // namespace game
