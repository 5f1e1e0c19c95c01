/*
 * Fetches a panel's animator lazily and moves a group of sub-panels from one index to another,
 * closing the old one before opening the new.
 */
#include "camera_input/controls/control_panel.h"

namespace game {

Animator* ControlPanel::GetPanelAnimator() {
    if (!panelAnimator) panelAnimator = GetComponent<Animator>();
    return panelAnimator.get();
}

void SubPanelsController::OnOpen(int subPanelIndex) {
    if (subPanelIndex == currentPanelIndex || subPanelIndex < 0 ||
        subPanelIndex >= static_cast<int>(ControlPanels.size()))
        return;
    // With three sub-panels and index 0 current, a request for 2 closes 0 and opens 2, while 3 was
    // already turned away above.
    if (currentPanelIndex >= 0 && currentPanelIndex < static_cast<int>(ControlPanels.size()))
        if (GameObject* current = ControlPanels[static_cast<size_t>(currentPanelIndex)].get()) {
            current->SetActive(false);
            if (auto* panel = current->GetComponent<ControlPanel>()) panel->OnClose();
        }
    if (GameObject* next = ControlPanels[static_cast<size_t>(subPanelIndex)].get()) {
        next->SetActive(true);
        if (auto* panel = next->GetComponent<ControlPanel>()) panel->OnOpen();
    }
    // The index moves even when the new slot is empty.
    currentPanelIndex = subPanelIndex;
}

} // namespace game
