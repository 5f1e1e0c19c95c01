#pragma once
// The metro's map panel: while it is shown the game is paused, the station marks take their
// metro sprite and show which station is the current one and which the destination, and the
// destination's mark pulses. Hiding it resumes the game and puts the marks and the map back.
#include <memory>

#include "core/game.h"

namespace game {

class MenuPanelManager;
class Metro;
class MetroManager;

class MetroPanel : public Behaviour {
    COMPONENT(MetroPanel)
public:
    struct AnimationSetup {
        float Scale = 2.0f;
        Color StartColor = Color::white;
        Color EndColor = Color::white;
        float timePerFrame = 2.0f;
    };

    // editor values
    std::shared_ptr<Sprite> MenuMapSprite;    // the marks' sprite outside the metro
    std::shared_ptr<Sprite> MetroMapSprite;   // and inside it
    float NormalScale = 1.0f;
    Ref<Animator> MetroPaneleAnimator;
    Ref<MenuPanelManager> MenuManager;
    AnimationSetup AnimationSettings;

    // The panel that woke, or none.
    static MetroPanel* Instance() { return instance_.get(); }

    // lifecycle
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Opens the panel through the menu panel manager, unless the hero is dead.
    void Open();
    // The current station's mark shows as current, the destination's as selected, the
    // others as normal.
    void CheckSelected();

private:
    void Pulse();

    Ref<MetroManager> manager;
    Ref<Metro> animatedMetro;
    float timer = 0.0f;
    Ref<Transform> player;
    static inline Ref<MetroPanel> instance_;
};

} // namespace game
