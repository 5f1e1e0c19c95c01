#pragma once
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

// A push button: a left click (or submit) on an active, interactable button invokes
// onClick. Press() does the same from code; onClick.Invoke() calls the listeners whatever
// the button's state.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    COMPONENT(Button)
public:
    UIEvent<> onClick;

    void Press();
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
};

} // namespace platform
