#pragma once
// The HUD's warning panel: shown with a message (flying too high, a vehicle sinking) and
// pulsing while it is shown.
#include <string>

#include "core/game.h"

namespace game {

class DangerIndicator : public Behaviour {
    COMPONENT(DangerIndicator)
public:
    // The indicator that woke, else the one in the scene; none when there is none.
    static DangerIndicator* Instance();

    // editor values
    Ref<GameObject> Panel;
    Ref<platform::Text> Text;
    float Duration = 1.0f;
    float MaxAlpha = 1.0f;
    float MinAlpha = 0.0f;

    bool IsActive = false;

    // Shows the panel with the message; while shown, the first message stays.
    void Activate(const std::string& message);
    void Deactivate();

    // lifecycle
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    Ref<Image> panelImage;
    bool increase = true;
    static inline Ref<DangerIndicator> instance_;
};

} // namespace game
