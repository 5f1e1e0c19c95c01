#include "ui/menus/menu_panel_manager.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"

namespace game {

void MenuPanelManager::Start() {
    if (Animator* first = FirstOpen.get(); first && !currentPanel_) OpenPanel(first);
}

void MenuPanelManager::OpenPanel(Animator* panel) {
    if (!panel || panel == currentPanel_.get()) return;
    if (Animator* current = currentPanel_.get()) {
        if (current->isInitialized()) current->SetBool(AnimKey, false);
        current->gameObject()->SetActive(false);
    }
    panel->gameObject()->SetActive(true);
    if (panel->isInitialized()) panel->SetBool(AnimKey, true);
    currentPanel_ = panel;
    if (auto* sound = GetComponent<AudioSource>(); sound && sound->isActiveAndEnabled()) sound->Play();
}

} // namespace game
