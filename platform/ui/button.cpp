/*
 * Routes left clicks and submits through Press, which drops them unless the button is both active
 * and interactable.
 */
#include "platform/ui/button.h"

namespace platform {

METHODS(Button, {"Press", &Button::Press});

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

} // namespace platform
