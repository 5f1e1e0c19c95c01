#pragma once
// A metro station: its trigger is the entrance; the hero going down plays the descent
// cutscene, and the hero leaving here is put at EnterPoint and plays the ascent cutscene.
#include <functional>

#include "core/game.h"

namespace game {

class CutsceneManager;
class MetroMarkForMiniMap;

class Metro : public Behaviour {
    COMPONENT(Metro)
public:
    // A hero more than this below the station's position inside its trigger goes down.
    static constexpr float MetroHight = -2.0f;

    // editor values
    Ref<Transform> EnterPoint;                 // where the hero comes out
    Ref<CutsceneManager> MainEnterCutsceneManager;
    Ref<CutsceneManager> MainExitCutsceneManager;
    Ref<MetroMarkForMiniMap> MetroMark;        // found among the station's children when not set

    // lifecycle
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // physics
    void OnTriggerEnter(Collider& other) override;

    // Goes down here: this station becomes the current one and the descent cutscene plays;
    // `callback` runs when it ends normally, a forced end leaves the metro. Without a descent
    // cutscene the callback runs at once (logged).
    void EnterInMetro(std::function<void()> callback);
    // Comes up here: this station becomes the current one, the terminus is cleared, the hero
    // is put at EnterPoint (at the station itself when it has none: logged) and the ascent
    // cutscene plays; its end, normal or forced, leaves the metro.
    void ExitFromMetro();
    // The metro is left (InMetro false).
    void ExitMetroCallback();
};

} // namespace game
