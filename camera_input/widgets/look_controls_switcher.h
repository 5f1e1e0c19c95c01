#pragma once
#include <string>
#include <vector>

#include "camera_input/widgets/joy_pad.h"
#include "core/game.h"

namespace game {

// The fire area: while touched it holds its buttons ("Aim" and "Fire") and turns the view
// with the aim stick instead of the touch pad (only one of the two writes the view axes).
class LookControlsSwitcher : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler {
    COMPONENT(LookControlsSwitcher)
public:
    // editor values (found on waking when unset)
    Ref<platform::TouchPad> TouchPad;
    Ref<game::JoyPad> JoyPad;
    Ref<platform::ButtonHandler> ButtonHandler;
    std::vector<std::string> InputButtons{"Aim", "Fire"};

    // lifecycle
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool) override;

    // pointer events
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

private:
    void Release(PointerEventData* eventData);
    void SetButtons(bool down);
};

} // namespace game
