/*
 * Places the hero and then the objects that depend on it. The copy of the template is named and
 * activated first; the player manager, the crosshair with its target manager, the weapon HUD and
 * the store profile follow, the last two tied to the hero's weapon controller.
 */
#include "content/hero_scene.h"

#include "character/hero/player_manager.h"
#include "character/hero/target_manager.h"
#include "combat/weapons/weapon_controller.h"
#include "content/ads_setup.h"
#include "content/city/city_places.h"
#include "content/game_hud.h"
#include "content/templates/hero.h"
#include "content/ui_kit.h"
#include "progression/items/stuff_manager.h"
#include "ui/shop/player_store_profile.h"

namespace content {

using namespace game;

void BuildHeroAndManagers(Scene& scene) {
    GameObject* heroTemplate = BuildHeroTemplate(scene);
    GameObject* hero = Instantiate(heroTemplate, city::SpawnPoint, Quaternion::Euler(0, city::SpawnHeading, 0));
    // The map and the fast spawn areas look the hero up by this exact name.
    hero->name = "Hero";
    hero->SetActive(true);

    // The managers wake after the hero: PlayerManager initialises it when it wakes.
    auto* players = GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
    players->PlayerSignlineMask = hero_masks::Signline;
    players->PlayerSignlineRadius = 50.0f;

    GameObject* canvas = ui_kit::FindCanvas(scene);
    if (!canvas) canvas = ui_kit::MakeCanvas();
    // An invisible rest point with the crosshair's own anchor, so both start at one place: 0.55 of
    // the height, which on a canvas 1080 units high is 54 above the centre.
    GameObject* rest = ui_kit::Element("CrosshairStart", canvas->transform(), Vector2(0.5f, 0.55f), Vector2(0, 0), Vector2(4, 4));
    GameObject* crosshair = ui_kit::Element("Crosshair", canvas->transform(), Vector2(0.5f, 0.55f), Vector2(0, 0), Vector2(48, 48));
    auto* image = crosshair->AddComponent<Image>();
    auto* targets = GameObject::Create("TargetManager")->AddComponent<TargetManager>();
    targets->CrosshairImage = image;
    targets->CrosshairStart = rest->GetComponent<RectTransform>();
    targets->AimingLayerMask = hero_masks::Aiming;
    targets->ShootingLayerMask = hero_masks::Shooting;

    // The HUD takes the holder by reference, so a hero without one gets no HUD.
    if (auto* holder = hero->GetComponent<WeaponController>()) BuildGameHud(scene, *holder);

    BuildHelpfulAds(scene);
    GameObject::Create("StuffManager")->AddComponent<StuffManager>();
    // The hero's store profile: the loadout of the run.
    auto* profile = hero->AddComponent<PlayerStoreProfile>();
    profile->weaponController = hero->GetComponent<WeaponController>();
}

} // namespace content
