#pragma once
// The local privacy dialog of the menu: shown once after the first-run benchmark has run,
// with the music muted, until the player accepts; the acceptance is remembered in the
// profile store ("PPConfirmed"). Its link opens the privacy-policy page (http and https
// only).
#include <memory>
#include <string>

#include "core/game.h"

namespace game {

class PrivacyViewController : public Behaviour {
    COMPONENT(PrivacyViewController)
public:
    static constexpr const char* ConfirmedKey = "PPConfirmed";

    // editor values
    std::string m_Link;
    Ref<CanvasGroup> m_CanvasGroup;
    std::shared_ptr<AudioClip> m_AcceptSound;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowPanel(bool value);
    void Confirm();
    void OpenLink();
    void MuteMusic();
    void UnmuteMusic();
    void testtext();

private:
    Routine BehaviorOnAccept();
    bool mutedMusic_ = false;
};

} // namespace game
