#pragma once
// A full-screen layer over a tutorial hint that hands the pointer events it receives on to
// the UI elements below it (found by casting the event through RootRaycaster; hits on its own
// object are skipped), so that the controls under a hint keep working.
#include <utility>
#include <vector>

#include "core/game.h"
#include "platform/ui/event_interfaces.h"

namespace game {

class ClickableReverse : public Behaviour,
                         public IPointerDownHandler,
                         public IPointerUpHandler,
                         public IPointerClickHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IPointerExitHandler {
    COMPONENT(ClickableReverse)
public:
    // editor values
    Ref<BaseRaycaster> RootRaycaster;   // the root canvas's raycaster

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnDisable() override;

    // How many drag handlers are remembered (once per drag event each got).
    std::size_t RememberedDrags() const { return dragged_.size(); }

private:
    // The objects below the pointer, top first, without this layer's own object.
    std::vector<GameObject*> HitsBelow(PointerEventData& eventData);
    void FlushPress();
    void FlushDrags();

    std::vector<Ref<Component>> pressed_;   // the pointer-down handlers of the last press
    PointerEventData pressEvent_;
    bool hasPress_ = false;
    std::vector<Ref<Component>> dragged_;   // one entry per drag event a handler got
    PointerEventData dragEvent_;
    bool hasDrag_ = false;
};

} // namespace game
