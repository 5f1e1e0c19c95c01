#pragma once
// Small behaviours of the menu scene: the camera watching the hero, a figure walking a loop
// of points, the turning sky, a background shown with its panel, pointer down and up events.
#include <vector>

#include "core/game.h"
#include "platform/ui/event_interfaces.h"
#include "platform/ui/ui_event.h"

namespace game {

class MenuCameraBehavior : public Behaviour {
    COMPONENT(MenuCameraBehavior)
public:
    Ref<Transform> Player;
    void LateUpdate() override;
};

class MenuNPCLerDirrection : public Behaviour {
    COMPONENT(MenuNPCLerDirrection)
public:
    Ref<Transform> NPC;
    std::vector<Ref<Transform>> points;
    void Start() override;
    void Update() override;
    int CurrentPoint() const { return index_; }

private:
    Ref<Transform> compas_;
    int index_ = 0;
    bool turning_ = false;
};

class SkyboxRotate : public Behaviour {
    COMPONENT(SkyboxRotate)
public:
    void FixedUpdate() override;
};

class OpenBackGround : public Behaviour {
    COMPONENT(OpenBackGround)
public:
    Ref<GameObject> BackGroundPanel;
    void OnEnable() override;
    void OnDisable() override;
};

class ButtonOnDown : public Behaviour, public IPointerDownHandler {
    COMPONENT(ButtonOnDown)
public:
    UIEvent<> OnDownEvents;
    void OnPointerDown(PointerEventData& eventData) override;
};

class ButtonOnUp : public Behaviour, public IPointerUpHandler {
    COMPONENT(ButtonOnUp)
public:
    UIEvent<> OnUpEvents;
    void OnPointerUp(PointerEventData& eventData) override;
};

class MenuOnenable : public Behaviour {
    COMPONENT(MenuOnenable)
};

class UISetUpHelper : public Behaviour {
    COMPONENT(UISetUpHelper)
public:
    std::vector<Ref<GameObject>> Panels;   // the upgrade panels
};

} // namespace game
