#pragma once
#include <type_traits>
#include <vector>

#include "platform/frame/engine.h"
#include "platform/log/debug.h"
#include "platform/object/game_object.h"
#include "platform/ui/event_interfaces.h"

namespace platform {

// How to deliver one kind of event to a handler.
template <class H>
struct EventFunction {
    void (*call)(H& handler, BaseEventData& data) = nullptr;
};

template <class T>
struct IsEventFunction : std::false_type {};
template <class H>
struct IsEventFunction<EventFunction<H>> : std::true_type {};

// Sends events to objects:
//  - Execute: to every active and enabled handler component on the target (non-behaviour
//    components always count), each call guarded so that a failing handler is logged and
//    the others still run; true when the target had a handler.
//  - ExecuteHierarchy: to the target, else its nearest ancestor that has a handler; the
//    object that handled it, or null.
//    ExecuteEvents::Execute(go, data, ExecuteEvents::pointerClickHandler);
//    ExecuteEvents::Execute<IPointerDownHandler>(go, data, [](IPointerDownHandler& h, BaseEventData& d) { ... });
class ExecuteEvents {
public:
    // The data of pointer events must be PointerEventData; anything else fails with
    // "Invalid type: ... passed to event expecting PointerEventData".
    static PointerEventData& Pointer(BaseEventData& data);

    static constexpr EventFunction<IPointerEnterHandler> pointerEnterHandler{
        [](IPointerEnterHandler& h, BaseEventData& d) { h.OnPointerEnter(Pointer(d)); }};
    static constexpr EventFunction<IPointerExitHandler> pointerExitHandler{
        [](IPointerExitHandler& h, BaseEventData& d) { h.OnPointerExit(Pointer(d)); }};
    static constexpr EventFunction<IPointerDownHandler> pointerDownHandler{
        [](IPointerDownHandler& h, BaseEventData& d) { h.OnPointerDown(Pointer(d)); }};
    static constexpr EventFunction<IPointerUpHandler> pointerUpHandler{
        [](IPointerUpHandler& h, BaseEventData& d) { h.OnPointerUp(Pointer(d)); }};
    static constexpr EventFunction<IPointerClickHandler> pointerClickHandler{
        [](IPointerClickHandler& h, BaseEventData& d) { h.OnPointerClick(Pointer(d)); }};
    static constexpr EventFunction<IInitializePotentialDragHandler> initializePotentialDrag{
        [](IInitializePotentialDragHandler& h, BaseEventData& d) { h.OnInitializePotentialDrag(Pointer(d)); }};
    static constexpr EventFunction<IBeginDragHandler> beginDragHandler{
        [](IBeginDragHandler& h, BaseEventData& d) { h.OnBeginDrag(Pointer(d)); }};
    static constexpr EventFunction<IDragHandler> dragHandler{
        [](IDragHandler& h, BaseEventData& d) { h.OnDrag(Pointer(d)); }};
    static constexpr EventFunction<IEndDragHandler> endDragHandler{
        [](IEndDragHandler& h, BaseEventData& d) { h.OnEndDrag(Pointer(d)); }};
    static constexpr EventFunction<IDropHandler> dropHandler{
        [](IDropHandler& h, BaseEventData& d) { h.OnDrop(Pointer(d)); }};
    static constexpr EventFunction<IScrollHandler> scrollHandler{
        [](IScrollHandler& h, BaseEventData& d) { h.OnScroll(Pointer(d)); }};
    static constexpr EventFunction<ISelectHandler> selectHandler{
        [](ISelectHandler& h, BaseEventData& d) { h.OnSelect(d); }};
    static constexpr EventFunction<IDeselectHandler> deselectHandler{
        [](IDeselectHandler& h, BaseEventData& d) { h.OnDeselect(d); }};
    static constexpr EventFunction<IUpdateSelectedHandler> updateSelectedHandler{
        [](IUpdateSelectedHandler& h, BaseEventData& d) { h.OnUpdateSelected(d); }};
    static constexpr EventFunction<ISubmitHandler> submitHandler{
        [](ISubmitHandler& h, BaseEventData& d) { h.OnSubmit(d); }};
    static constexpr EventFunction<ICancelHandler> cancelHandler{
        [](ICancelHandler& h, BaseEventData& d) { h.OnCancel(d); }};

    template <class H>
    static bool Execute(GameObject* target, BaseEventData& data, EventFunction<H> function) {
        return Execute<H>(target, data, [function](H& h, BaseEventData& d) { function.call(h, d); });
    }

    template <class H, class F>
        requires(!IsEventFunction<std::decay_t<F>>::value)
    static bool Execute(GameObject* target, BaseEventData& data, F&& function) {
        if (!target) return false;
        std::vector<Ref<Component>> handlers;
        for (auto& c : target->components())
            if (dynamic_cast<H*>(c.get()) && ShouldSendTo(*c)) handlers.emplace_back(c.get());
        for (auto& ref : handlers) {
            Component* c = ref.get();
            if (!c) continue;   // destroyed by an earlier handler
            H* handler = dynamic_cast<H*>(c);
            Engine::SafeCall([&] { function(*handler, data); });
        }
        return !handlers.empty();
    }

    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& data, EventFunction<H> function) {
        std::vector<Ref<GameObject>> chain;
        for (GameObject* go : GetEventChain(root)) chain.emplace_back(go);
        for (auto& ref : chain) {
            GameObject* go = ref.get();
            if (!go) continue;
            if (Execute(go, data, function)) return go;
        }
        return nullptr;
    }

    // Whether the object has an active handler of H.
    template <class H>
    static bool CanHandleEvent(GameObject* go) {
        if (!go) return false;
        for (auto& c : go->components())
            if (dynamic_cast<H*>(c.get()) && ShouldSendTo(*c)) return true;
        return false;
    }

    // The object itself or its nearest ancestor that can handle H, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* go : GetEventChain(root))
            if (CanHandleEvent<H>(go)) return go;
        return nullptr;
    }

    // The object and its ancestors, nearest first.
    static std::vector<GameObject*> GetEventChain(GameObject* root);
    // Behaviours count when active and enabled, other components when their object is active.
    static bool ShouldSendTo(const Component& component);
};

} // namespace platform
