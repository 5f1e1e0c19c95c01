#pragma once
// The device's back key (Escape) presses the back button of the panel shown last: every
// enabled BackButton registers its button, and only the last one registered answers.
#include <vector>

#include "core/game.h"

namespace game {

class BackButton : public Behaviour {
    COMPONENT(BackButton)
public:
    static inline bool BackButtonsActive = true;
    static void ChangeBackButtonsStatus(bool active) { BackButtonsActive = active; }
    static const std::vector<Ref<platform::Button>>& Registered() { return buttons_; }
    static void ResetRegistry();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static inline std::vector<Ref<platform::Button>> buttons_;
    static inline int lastHandledFrame_ = -1;
};

} // namespace game
