/*
 * Implements the handler interfaces so that ExecuteEvents finds this component, and routes each
 * callback with its event data to the private Execute, which invokes the matching entries in list
 * order. The component counts as a handler for all of these kinds even when no entry matches.
 * While it is active, ExecuteHierarchy therefore stops at its object and does not go on to an
 * ancestor.
 */
#pragma once
#include <vector>

#include "platform/ui/event_interfaces.h"
#include "platform/ui/ui_behaviour.h"
#include "platform/ui/ui_event.h"

namespace platform {

// Turns the events an object receives into UI events set up in the editor: each entry
// names an event kind and what to call (persistent listeners by method name, or delegates),
// with the event data as the argument.
class EventTrigger : public UIBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IUpdateSelectedHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
    COMPONENT(EventTrigger)
public:
    // Several entries may share one eventID; each of them is invoked.
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UIEvent<BaseEventData*> callback;
    };
    std::vector<Entry> triggers;

    // Adds an entry and returns its event to fill.
    UIEvent<BaseEventData*>& Add(EventTriggerType type);

    // Pointer data is passed on as BaseEventData, so a listener that needs the position or delta
    // has to cast it back.
    void OnPointerEnter(PointerEventData& e) override { Execute(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Execute(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Execute(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Execute(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Execute(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Execute(EventTriggerType::InitializePotentialDrag, e); }
    void OnBeginDrag(PointerEventData& e) override { Execute(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Execute(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Execute(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Execute(EventTriggerType::Drop, e); }
    void OnScroll(PointerEventData& e) override { Execute(EventTriggerType::Scroll, e); }
    void OnSelect(BaseEventData& e) override { Execute(EventTriggerType::Select, e); }
    void OnDeselect(BaseEventData& e) override { Execute(EventTriggerType::Deselect, e); }
    void OnUpdateSelected(BaseEventData& e) override { Execute(EventTriggerType::UpdateSelected, e); }
    void OnSubmit(BaseEventData& e) override { Execute(EventTriggerType::Submit, e); }
    void OnCancel(BaseEventData& e) override { Execute(EventTriggerType::Cancel, e); }

private:
    void Execute(EventTriggerType type, BaseEventData& data) {
        // The size is read again on each pass, so entries added by a listener are visited too:
        // with two entries, a third of the same type added during the second runs in this same
        // call. Iterators would not survive the vector growing.
        for (size_t i = 0; i < triggers.size(); ++i)
            if (triggers[i].eventID == type) {
                const auto callback = triggers[i].callback;   // a listener may change the list
                // Listeners share the sender's event object, so a change made by one is seen by
                // the next. The pointer must not be kept after the call.
                callback.Invoke(&data);
            }
    }
};

inline UIEvent<BaseEventData*>& EventTrigger::Add(EventTriggerType type) {
    // Appends even if the type is already present: adding Drag twice gives two entries.
    triggers.push_back(Entry{type, {}});
    // The reference points into the vector, so fill it before the next Add, which may move the
    // entries.
    return triggers.back().callback;
}

} // namespace platform
