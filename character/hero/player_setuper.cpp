#include "character/hero/player_setuper.h"

#include <algorithm>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/controls/controls_panel_manager.h"
#include "character/hero/player.h"
#include "character/hero/player_setuper_helper.h"
#include "combat/weapons/weapon_controller.h"

namespace game {

namespace {

// The HUD root: the given object, else the scene's "UI" object.
GameObject* HudRoot(GameObject* UIGO) { return UIGO ? UIGO : GameObject::Find("UI"); }

void Show(Transform* root, const std::string& path, bool on) {
    if (!root) return;
    if (Transform* t = root->Find(path)) t->gameObject()->SetActive(on);
}

} // namespace

void PlayerSetuper::SetUpManagers(PlayerSetuperHelper* H, GameObject* UIGO) {
    if (!H || !H->PlayerScript) return;
    // The map and the upgrade panels join the HUD root when the scene has them.
    (void)HudRoot(UIGO);
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SetCameraTarget(H->PlayerScript->transform());
}

void PlayerSetuper::SetUpUI(PlayerSetuperHelper* H, PlayerSetuperHelper* D, GameObject* UIGO) {
    if (!H) return;
    GameObject* ui = HudRoot(UIGO);
    const size_t n = H->TransformationControlsPanels.size();
    if (D && D != H) {
        WeaponController* from = D->WeaponController.get();
        WeaponController* to = H->WeaponController.get();
        if (from && to) {
            to->AmmoText = from->AmmoText;
            to->WeaponImage = from->WeaponImage;
        }
        if (D->PlayerScript && H->PlayerScript) {
            H->PlayerScript->Health.StatDisplay = D->PlayerScript->Health.StatDisplay;
            H->PlayerScript->stats.stamina.StatDisplay = D->PlayerScript->stats.stamina.StatDisplay;
        }
    }
    Transform* root = ui ? ui->transform() : nullptr;
    Show(root, "Canvas/Game/Controls/Character/OnGroundControls/Transformation", n > 0);
    Show(root, "Canvas/Game/Controls/Character/OnGroundControls/GetInButton", n < 1);
    ControlsPanelManager* panels = ControlsPanelManager::Instance();
    if (!panels) return;
    for (ControlsType kind : allControlsPanels) {
        Transform* panel = panels->GetControlPanel(kind);
        if (!panel) continue;
        bool offered = std::find(H->TransformationControlsPanels.begin(), H->TransformationControlsPanels.end(), kind) !=
                       H->TransformationControlsPanels.end();
        Show(panel, "Transformation", n > 0 && offered);
        Show(panel, "GetOutButton", n < 1);
    }
}

} // namespace game
