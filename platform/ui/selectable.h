#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/object/object.h"
#include "platform/ui/event_interfaces.h"
#include "platform/ui/not_copied.h"
#include "platform/ui/ui_behaviour.h"

namespace platform {

class Graphic;
class Image;
class Sprite;

// The tint of each state of a selectable (ColorTint transition).
struct ColorBlock {
    Color normalColor = Color::white;
    Color highlightedColor = Color(245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f);
    Color pressedColor = Color(200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f);
    Color selectedColor = Color(245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f);
    Color disabledColor = Color(200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f);
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
    static ColorBlock defaultColorBlock() { return ColorBlock(); }
};

// The sprites of each state (SpriteSwap transition); no sprite means the image's own.
struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

// The animator triggers of each state (Animation transition).
struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// The base of interactive widgets: interactable flag, state from the pointer and the
// selection, and the visual transition of the target graphic per state:
//  - ColorTint: the target graphic's renderer colour fades to the state's tint;
//  - SpriteSwap: the target image's overrideSprite becomes the state's sprite (none for
//    Normal, or for a state without a sprite);
//  - Animation: the state's trigger is sent by name ("SetTrigger") to the components of
//    this object that expose it.
// A selectable is interactable when its own flag is set and no canvas group above forbids
// it. targetGraphic defaults to a graphic on the same object.
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };

    Selectable() = default;
    Selectable(const Selectable& other) = default;

    // editor values
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    AnimationTriggers animationTriggers;
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void set_interactable(bool value);
    virtual bool IsInteractable() const;
    Image* image() const;
    SelectionState currentSelectionState() const;
    bool IsPressed() const { return state_->pointerDown && IsInteractable(); }
    bool IsHighlighted() const { return state_->pointerInside && IsInteractable(); }
    void Select();

    // Every enabled selectable.
    static std::vector<Selectable*> allSelectablesArray();
    static int allSelectableCount() { return static_cast<int>(allSelectablesArray().size()); }

    // events
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    // lifecycle
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Engine side: applies the transition of every selectable whose state changed (canvas
    // groups may change it without an event).
    static void UpdateAllStates();

protected:
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState();
    void InstantClearState();

private:
    struct State {
        bool pointerInside = false;
        bool pointerDown = false;
        bool hasSelection = false;
        bool applied = false;
        SelectionState last = SelectionState::Normal;
    };
    bool interactable_ = true;
    NotCopied<State> state_;
};

} // namespace platform
