/*
 * Keeps the look of an interactive element in step with a state worked out from its flags. Pointer
 * and selection handlers change a flag in state_, then EvaluateAndTransitionToSelectionState
 * derives the state, applies it through DoStateTransition and remembers it. UpdateAllStates
 * catches changes that reach no handler by comparing against the remembered state. It walks a
 * shared list that elements join in OnEnable and leave in OnDisable.
 */
#include "platform/ui/selectable.h"

#include <algorithm>
#include <any>

#include "platform/object/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_module.h"

namespace platform {

namespace {

// Built on first use, so it exists whichever caller comes first. The entries are raw pointers that
// own nothing, which is why OnDisable has to remove them.
std::vector<Selectable*>& All() {
    static std::vector<Selectable*> all;
    return all;
}

} // namespace

// Returns a copy, so callers can iterate while elements are enabled or disabled.
std::vector<Selectable*> Selectable::allSelectablesArray() { return All(); }

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UIModule::Ensure();
    auto& all = All();
    // The search keeps a repeated enable from listing the element twice.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
    // Asks the event system because the selection may have changed while this element was disabled
    // and its flag was cleared.
    state_->hasSelection = EventSystem::SelectedObject() == gameObject();
    state_->applied = false;
    // Instant, so the element appears in its state without a visible fade.
    DoStateTransition(currentSelectionState(), true);
    state_->last = currentSelectionState();
    state_->applied = true;
}

void Selectable::OnDisable() {
    auto& all = All();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    InstantClearState();
}

void Selectable::set_interactable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // interactable_ is already false here, so a state evaluated during the deselection comes out
    // as Disabled.
    if (!value && EventSystem::SelectedObject() == gameObject()) EventSystem::SetSelected(nullptr, nullptr);
    if (isActiveAndEnabled()) EvaluateAndTransitionToSelectionState();
}

// The canvas group part can change without any call on this object, which is why UpdateAllStates
// polls.
bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.get()); }

// The order of the tests is the priority. An element that is held, selected and hovered is
// Pressed; after release it is Selected, and it shows Highlighted only once the selection has
// gone.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (state_->pointerDown) return SelectionState::Pressed;
    if (state_->hasSelection) return SelectionState::Selected;
    if (state_->pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (!IsActive() || !IsInteractable()) return;
    // Avoids starting a selection change from inside one that is still running.
    if (auto* es = EventSystem::current(); es && es->alreadySelecting()) return;
    EventSystem::SetSelected(gameObject(), nullptr);
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    if (!IsActive()) return;
    const SelectionState s = currentSelectionState();
    DoStateTransition(s, false);
    // Remembering the state keeps UpdateAllStates from restarting the same fade on each pass.
    state_->last = s;
    state_->applied = true;
}

// Resets flags and look at once: a white tint or no override sprite. The animation mode gets no
// trigger. Clearing applied forces a fresh transition later, even if the state comes out the same.
void Selectable::InstantClearState() {
    state_->pointerInside = false;
    state_->pointerDown = false;
    state_->hasSelection = false;
    state_->applied = false;
    switch (transition) {
        case Transition::ColorTint:
            if (Graphic* g = targetGraphic.get()) g->CrossFadeColor(Color::white, 0.0f, true, true);
            break;
        case Transition::SpriteSwap:
            if (Image* img = image()) img->overrideSprite = nullptr;
            break;
        default:
            break;
    }
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!gameObject()->activeInHierarchy()) return;
    // Looks again for a graphic that was added after Awake.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    switch (transition) {
        case Transition::ColorTint: {
            Color tint = colors.normalColor;
            switch (state) {
                case SelectionState::Normal: tint = colors.normalColor; break;
                case SelectionState::Highlighted: tint = colors.highlightedColor; break;
                case SelectionState::Pressed: tint = colors.pressedColor; break;
                case SelectionState::Selected: tint = colors.selectedColor; break;
                case SelectionState::Disabled: tint = colors.disabledColor; break;
            }
            if (Graphic* g = targetGraphic.get())
                g->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
            break;
        }
        case Transition::SpriteSwap: {
            std::shared_ptr<Sprite> sprite;
            switch (state) {
                // The sprite stays null, which removes the override so that the image's own sprite
                // is used.
                case SelectionState::Normal: break;
                case SelectionState::Highlighted: sprite = spriteState.highlightedSprite; break;
                case SelectionState::Pressed: sprite = spriteState.pressedSprite; break;
                case SelectionState::Selected: sprite = spriteState.selectedSprite; break;
                case SelectionState::Disabled: sprite = spriteState.disabledSprite; break;
            }
            if (Image* img = image()) img->overrideSprite = sprite;
            break;
        }
        case Transition::Animation: {
            std::string trigger;
            switch (state) {
                case SelectionState::Normal: trigger = animationTriggers.normalTrigger; break;
                case SelectionState::Highlighted: trigger = animationTriggers.highlightedTrigger; break;
                case SelectionState::Pressed: trigger = animationTriggers.pressedTrigger; break;
                case SelectionState::Selected: trigger = animationTriggers.selectedTrigger; break;
                case SelectionState::Disabled: trigger = animationTriggers.disabledTrigger; break;
            }
            if (!trigger.empty()) {
                // The trigger is sent by method name, so this code needs no animator type. The
                // argument holds a std::string and lives only until the call returns.
                const std::any arg(trigger);
                gameObject()->CallOnComponents("SetTrigger", &arg);
            }
            break;
        }
        case Transition::None:
            break;
    }
}

void Selectable::UpdateAllStates() {
    // Works on a copy of references, since a transition can run code that enables, disables or
    // destroys elements and so changes the list. References that have become null are skipped
    // below.
    std::vector<Ref<Selectable>> all;
    for (Selectable* s : All()) all.emplace_back(s);
    for (auto& ref : all) {
        Selectable* s = ref.get();
        if (!s || !s->IsActive()) continue;
        const SelectionState now = s->currentSelectionState();
        if (!s->state_->applied || now != s->state_->last) s->EvaluateAndTransitionToSelectionState();
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) EventSystem::SetSelected(gameObject(), &eventData);
    // Set even when the element is not interactable. Disabled wins while that lasts, and the press
    // shows if interaction is allowed before the release.
    state_->pointerDown = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Cleared without checking interactability, so an element disabled while held does not stay
    // pressed.
    state_->pointerDown = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // Hover is tracked in the disabled state too, so the right look is ready when interaction
    // returns.
    state_->pointerInside = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    state_->pointerInside = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    state_->hasSelection = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    // With the pointer still inside, losing the selection leads to Highlighted, not Normal.
    state_->hasSelection = false;
    EvaluateAndTransitionToSelectionState();
}

} // namespace platform
