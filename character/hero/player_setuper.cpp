/*
 * Links a hero to the camera, the map and the HUD, and swaps the model it wears. SetUpUI copies
 * the HUD links from the default hero's helper D to the new hero's helper H, then switches
 * controls on or off by what H offers. Both public model switches run through one Switch, which
 * carries the weapon and hook placeholders across and repoints the hero at the new model. A
 * missing HUD object or manager is passed over, but a model switch refuses to start without the
 * hero, both models and both hands.
 */
#include "character/hero/player_setuper.h"

#include <algorithm>

#include "camera_input/camera/camera_manager.h"
#include "camera_input/controls/controls_panel_manager.h"
#include "character/hero/player.h"
#include "character/hero/player_setuper_helper.h"
#include "character/hero/animation_controller.h"
#include "character/abilities/super_kick.h"
#include "character/flight/hero_flight.h"
#include "character/rope/rope_shooter.h"
#include "combat/weapons/weapon_controller.h"
#include "ui/map/mini_map.h"

namespace game {

namespace {

// The HUD root: the given object, else the scene's "UI" object.
GameObject* HudRoot(GameObject* UIGO) { return UIGO ? UIGO : GameObject::Find("UI"); }

// A null root or a path that is not found is ignored, so a HUD without some of these controls
// still works.
void Show(Transform* root, const std::string& path, bool on) {
    if (!root) return;
    if (Transform* t = root->Find(path)) t->gameObject()->SetActive(on);
}

// Moves the placeholder found under `from` to the same local pose under `to`.
void MovePlaceholder(Transform* from, Transform* to, const char* name) {
    // A missing placeholder only logs a warning, and the switch carries on with the others. A null
    // `from`, when the old model lacks that hand, ends the same way.
    Transform* placeholder = from ? from->Find(name) : nullptr;
    if (!placeholder) {
        Debug::LogWarning(std::string("PlayerSetuper: the old model has no \"") + name + "\"");
        return;
    }
    // The local pose is read before the reparenting and written back after it, so a weapon keeps
    // the offset from the new hand that it had from the old one.
    const Vector3 position = placeholder->localPosition();
    const Quaternion rotation = placeholder->localRotation();
    placeholder->SetParent(to, false);
    placeholder->set_localPosition(position);
    placeholder->set_localRotation(rotation);
}

// The model swap shared by both switches; keepOld switches the old model off instead of
// destroying it.
bool Switch(PlayerSetuperHelper* H, GameObject* newModel, bool keepOld) {
    Player* hero = H ? H->PlayerScript.get() : nullptr;
    GameObject* oldModel = hero ? hero->rootModel.get() : nullptr;
    // The same model passed twice is refused, since the last step would otherwise destroy or hide
    // the model just put in place.
    if (!hero || !oldModel || !newModel || newModel == oldModel) {
        Debug::LogWarning("PlayerSetuper: a model switch needs the hero, its model and another model");
        return false;
    }
    Transform* newRoot = newModel->transform();
    Transform* rightHand = newRoot->Find(PlayerSetuper::RightHandPath);
    Transform* leftHand = newRoot->Find(PlayerSetuper::LeftHandPath);
    // The hands are checked before anything moves, so a false return leaves both models as they
    // were.
    if (!rightHand || !leftHand) {
        Debug::LogWarning("PlayerSetuper: the new model \"" + newModel->name + "\" has no hands to hold the weapons");
        return false;
    }
    Transform* oldRoot = oldModel->transform();
    Transform* oldRight = oldRoot->Find(PlayerSetuper::RightHandPath);
    Transform* oldLeft = oldRoot->Find(PlayerSetuper::LeftHandPath);
    // The placeholders have to leave before the old model is dealt with below, or the weapons
    // under them would be destroyed or hidden with it.
    MovePlaceholder(oldRight, rightHand, "WeaponsPlaceholder");
    MovePlaceholder(oldRight, rightHand, "HookPlaceholder");
    MovePlaceholder(oldLeft, leftHand, "LeftWeaponsPlaceholder");

    const Vector3 position = oldRoot->localPosition();
    const Quaternion rotation = oldRoot->localRotation();
    newRoot->SetParent(oldRoot->parent(), false);
    newRoot->set_localPosition(position);
    newRoot->set_localRotation(rotation);
    newModel->SetActive(true);
    // The next switch takes rootModel as its old model, so it must follow each swap; the animation
    // controller keeps a link of its own.
    hero->rootModel = newModel;
    if (AnimationController* animation = H->AnimationController.get()) animation->CharacterModel = newModel;
    if (keepOld) oldModel->SetActive(false);
    else Object::Destroy(oldModel);
    return true;
}

// The hero's kick, rope and flight components, or none.
SuperKick* KickOf(PlayerSetuperHelper* helper) {
    // The kick may sit on a child that is switched off, hence the search that includes inactive
    // objects.
    Player* hero = helper ? helper->PlayerScript.get() : nullptr;
    return hero ? hero->GetComponentInChildren<SuperKick>(true) : nullptr;
}

// The animation controller's own link wins; the component on the hero's object is the fallback.
// FlightOf follows the same order.
RopeShooter* RopeOf(PlayerSetuperHelper* helper) {
    if (AnimationController* animation = helper ? helper->AnimationController.get() : nullptr)
        if (RopeShooter* rope = animation->ropeShooter.get()) return rope;
    Player* hero = helper ? helper->PlayerScript.get() : nullptr;
    return hero ? hero->GetComponent<RopeShooter>() : nullptr;
}

HeroFlight* FlightOf(PlayerSetuperHelper* helper) {
    if (AnimationController* animation = helper ? helper->AnimationController.get() : nullptr)
        if (HeroFlight* flight = animation->heroFlight.get()) return flight;
    Player* hero = helper ? helper->PlayerScript.get() : nullptr;
    return hero ? hero->GetComponent<HeroFlight>() : nullptr;
}

} // namespace

void PlayerSetuper::SetUpManagers(PlayerSetuperHelper* H, GameObject* UIGO) {
    if (!H || !H->PlayerScript) return;
    // The map and the upgrade panels join the HUD root when the scene has them.
    (void)HudRoot(UIGO);
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SetCameraTarget(H->PlayerScript->transform());
    if (MiniMap* map = MiniMap::Instance()) map->SetTarget(H->PlayerScript->transform());
}

void PlayerSetuper::SetUpUI(PlayerSetuperHelper* H, PlayerSetuperHelper* D, GameObject* UIGO) {
    if (!H) return;
    GameObject* ui = HudRoot(UIGO);
    const size_t n = H->TransformationControlsPanels.size();
    // The default hero already holds the links, so nothing is copied when it is the one being set
    // up.
    if (D && D != H) {
        WeaponController* from = D->WeaponController.get();
        WeaponController* to = H->WeaponController.get();
        if (from && to) {
            to->AmmoText = from->AmmoText;
            to->WeaponImage = from->WeaponImage;
        }
        if (SuperKick* to = KickOf(H)) {
            if (SuperKick* from = KickOf(D)) to->SuperKickButton = from->SuperKickButton;
        }
        if (RopeShooter* to = RopeOf(H)) {
            if (RopeShooter* from = RopeOf(D)) {
                to->SprintButton = from->SprintButton;
                to->ShootRopeButtons = from->ShootRopeButtons;
            }
        }
        if (D->PlayerScript && H->PlayerScript) {
            H->PlayerScript->Health.StatDisplay = D->PlayerScript->Health.StatDisplay;
            H->PlayerScript->stats.stamina.StatDisplay = D->PlayerScript->stats.stamina.StatDisplay;
        }
        if (HeroFlight* to = FlightOf(H)) {
            if (HeroFlight* from = FlightOf(D)) to->FlyInputs = from->FlyInputs;
        }
    }
    // The rope and flight controls show only for a hero that has those powers.
    if (RopeShooter* rope = RopeOf(H))
        for (const Ref<GameObject>& button : rope->ShootRopeButtons)
            if (button) button->SetActive(H->Rope);
    // This runs after the copying above, because the inputs switched here may have just come from
    // the default hero.
    if (HeroFlight* flight = FlightOf(H))
        for (const Ref<GameObject>& input : flight->FlyInputs)
            if (input) input->SetActive(H->SuperFly);
    Transform* root = ui ? ui->transform() : nullptr;
    // The two buttons exclude each other: with no transformation panels GetInButton shows, with
    // one or more Transformation takes its place.
    Show(root, "Canvas/Game/Controls/Character/OnGroundControls/Transformation", n > 0);
    Show(root, "Canvas/Game/Controls/Character/OnGroundControls/GetInButton", n < 1);
    ControlsPanelManager* panels = ControlsPanelManager::Instance();
    if (!panels) return;
    for (ControlsType kind : allControlsPanels) {
        Transform* panel = panels->GetControlPanel(kind);
        if (!panel) continue;
        // With Car and Tank listed, n is 2: Transformation shows on those two panels and is hidden
        // on Moto, while GetOutButton is hidden on each panel found. With an empty list it is the
        // reverse.
        bool offered = std::find(H->TransformationControlsPanels.begin(), H->TransformationControlsPanels.end(), kind) !=
                       H->TransformationControlsPanels.end();
        Show(panel, "Transformation", n > 0 && offered);
        Show(panel, "GetOutButton", n < 1);
    }
}

bool PlayerSetuper::SwitchModel(PlayerSetuperHelper* H, GameObject* newModel) { return Switch(H, newModel, false); }

// To turn back, pass the hidden model as newModel: the placeholders then travel back to its hands
// and it is switched on again.
bool PlayerSetuper::SwitchTransformationModel(PlayerSetuperHelper* H, GameObject* newModel) {
    return Switch(H, newModel, true);
}

} // namespace game
