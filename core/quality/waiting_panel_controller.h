#pragma once
#include <functional>

#include "core/game.h"

namespace game {

// Covers the screen with a waiting panel while settings are applied: the work runs two
// frames after the panel shows, and the panel hides ten frames after it showed.
class WaitingPanelController : public Behaviour {
    COMPONENT(WaitingPanelController)
public:
    static constexpr int HideAfterFrames = 10;

    // The stored controller, else the first one found in the scene (then stored); none
    // when the scene has none.
    static WaitingPanelController* Instance();

    // editor values
    Ref<GameObject> PanelWaiting;

    // Shows the panel and runs `callback` at the end of the next frame.
    void StartWaiting(std::function<void()> callback);

    // lifecycle
    void Awake() override;
    void LateUpdate() override;

    // The frame at which the panel hides; 0 when none is due.
    float hideFrame() const { return hideFrame_; }

private:
    Routine WaitTwoFrames(std::function<void()> callback);
    float hideFrame_ = 0.0f;
    static inline Ref<WaitingPanelController> instance;
};

} // namespace game
