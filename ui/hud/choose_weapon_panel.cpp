/*
 * Shows and hides the weapon panel and pauses or resumes the game through the HUD. Opening first
 * checks for a vehicle, then shows the panel, refreshes its slots and pauses. Without a HUD the
 * panel still opens and closes.
 */
#include "ui/hud/choose_weapon_panel.h"

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "ui/hud/ui_game.h"
#include "ui/hud/ui_weapon_helper.h"

namespace game {

METHODS(ChooseWeaponPanel, {"OpenPanel", &ChooseWeaponPanel::OpenPanel}, {"ClosePanel", &ChooseWeaponPanel::ClosePanel});

void ChooseWeaponPanel::Awake() {
    if (!Panel) Panel = gameObject();
}

// Repeats Awake's fallback, so a call made before Awake finds an object too.
GameObject* ChooseWeaponPanel::PanelObject() { return Panel ? Panel.get() : gameObject(); }

void ChooseWeaponPanel::OpenPanel() {
    PlayerManager* players = PlayerManager::Instance();
    Player* hero = players ? players->Player.get() : nullptr;
    // With no player manager or hero the panel opens.
    if (hero && hero->IsInVehicle()) return;
    GameObject* panel = PanelObject();
    panel->SetActive(true);
    // The slot buttons show what the slots hold now.
    for (UIWeaponHelper* slot : panel->GetComponentsInChildren<UIWeaponHelper>(true)) slot->UpdateImage();
    if (UIGame* hud = UIGame::Instance()) hud->Pause();
}

void ChooseWeaponPanel::ClosePanel() {
    PanelObject()->SetActive(false);
    if (UIGame* hud = UIGame::Instance()) hud->Resume();
}

} // namespace game
