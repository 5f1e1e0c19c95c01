#pragma once
// The HUD's description bubble: shown beside a widget, on the side toward the screen's
// centre, for a while of real time (it stays during a pause).
#include <string>

#include "core/game.h"

namespace game {

class UIDescriptor : public Behaviour {
    COMPONENT(UIDescriptor)
public:
    Ref<RectTransform> Container;
    Ref<platform::Text> DescriptionText;

    static UIDescriptor* Instance() { return instance_.get(); }

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;

    void ShowInfo(RectTransform* showedRectTransform, const std::string& description, float showedTime);
    void HideInfo();

private:
    Routine HideLater(float seconds);
    Coroutine timer_;
    bool timerRunning_ = false;
    static inline Ref<UIDescriptor> instance_;
};

} // namespace game
