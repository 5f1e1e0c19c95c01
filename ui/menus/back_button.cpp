/*
 * Keeps one shared list of the enabled back buttons, in the order they were enabled, and lets
 * Escape click the last one.
 */
#include "ui/menus/back_button.h"

#include <algorithm>

#include "platform/frame/reset_hooks.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"

namespace game {

namespace {
const platform::ResetHook forgetBackButtons([] {
    BackButton::ChangeBackButtonsStatus(true);
    BackButton::ResetRegistry();
});
} // namespace

void BackButton::ResetRegistry() {
    buttons_.clear();
    lastHandledFrame_ = -1;
}

void BackButton::OnEnable() {
    Button* button = GetComponent<Button>();
    if (!button) return;
    // A button already in the list keeps its place instead of moving to the end.
    if (std::find(buttons_.begin(), buttons_.end(), Ref<Button>(button)) == buttons_.end()) buttons_.push_back(button);
}

void BackButton::OnDisable() {
    Button* button = GetComponent<Button>();
    std::erase_if(buttons_, [&](const Ref<Button>& b) { return !b || b.get() == button; });
}

void BackButton::Update() {
    // Every back button runs this; the key is handled once per frame, by the last one.
    if (!BackButtonsActive || !Input::GetKeyDown(KeyCode::Escape) || lastHandledFrame_ == Time::frameCount) return;
    // Marked before the click, because the handler may enable another panel whose BackButton
    // updates in this same frame and would answer the same key press.
    lastHandledFrame_ = Time::frameCount;
    std::erase_if(buttons_, [](const Ref<Button>& b) { return !b; });
    if (buttons_.empty()) return;
    Button* last = buttons_.back().get();
    // If the last button is not interactable the key press is used up; no earlier button is tried.
    if (last->IsInteractable()) last->onClick.Invoke();
}

} // namespace game
