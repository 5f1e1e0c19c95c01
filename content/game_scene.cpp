// The first game scene: the ground of the city's grid, the camera rig following its
// target, the pool, the sector grid, the per-scene settings, and the quality settings with
// their waiting panel.
#include "content/ads_setup.h"
#include "content/ambience.h"
#include "content/camera_rig.h"
#include "content/city/air_vehicles.h"
#include "content/city/city.h"
#include "content/city/demo_people.h"
#include "content/city/gang_hangout.h"
#include "content/city/robot_car_spots.h"
#include "content/city/traffic.h"
#include "content/city/weapon_pickups.h"
#include "content/collections.h"
#include "content/combat_setup.h"
#include "content/daily_bonuses.h"
#include "content/death_screen.h"
#include "content/dev_tools.h"
#include "content/game_controls.h"
#include "content/game_hud.h"
#include "content/hero_scene.h"
#include "content/hud_message_log.h"
#include "content/point_sounds.h"
#include "content/progress_setup.h"
#include "content/quests.h"
#include "content/scene_builders.h"
#include "content/sensor_hearing.h"
#include "content/shop_canvas.h"
#include "content/story.h"
#include "content/ui_kit.h"
#include "content/templates/item_catalogue.h"
#include "content/templates/robot_hero.h"
#include "content/templates/weapons.h"
#include "content/ground_vehicle_places.h"
#include "content/vehicle_places.h"
#include "content/yes_no_dialog.h"
#include "core/scenes/game_manager.h"
#include "core/pool/pool_manager.h"
#include "core/quality/quality_manager.h"
#include "core/world/sector_manager.h"
#include "core/quality/waiting_panel_controller.h"

namespace content {

using namespace game;

void BuildGameScene(Scene& scene) {
    // The player's values wake first: everything after may read them.
    BuildPlayerValues(scene);
    // The sensors act only on what they look for; the crowd's sensor triggers never pair.
    DeclareSensorHearing();

    // The demo city: 1 km by 1 km, the ground's top at y = 0.
    GameObject* city = city::BuildCity(scene);

    // Until the hero stands there, the camera follows the spawn point.
    GameObject* spawn = GameObject::Create("CameraTarget");
    spawn->transform()->set_position(Vector3(0, 0, 0));
    UseHeroCameraSets(BuildCameraRig(spawn->transform()));

    GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    GameObject::Create("SectorManager")->AddComponent<SectorManager>();
    auto* settings = GameObject::Create("GameManager")->AddComponent<GameManager>();
    settings->IsTransformersGame = false;
    GameObject::Create("QualityManager")->AddComponent<QualityManager>();

    GameObject* canvas = ui_kit::MakeCanvas();
    GameObject* waiting = ui_kit::Panel("PanelWaiting", canvas->transform());
    ui_kit::Label("Text", waiting->transform(), "PLEASE WAIT", Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(600, 100), 48);
    waiting->SetActive(false);
    canvas->transform()->parent()->gameObject()->AddComponent<WaitingPanelController>()->PanelWaiting = waiting;

    BuildPointSounds(scene);
    BuildAdBridge(scene);
    BuildHeroAndManagers(scene);
    BuildProgressDisplays(scene);
    content::city::BuildFastSpawnAreas(GameObject::Find("Hero", true));
    BuildHudMessageLog(scene);
    BuildYesNoDialog(scene);
    BuildVehiclePlaces(scene);
    BuildGroundVehiclePlaces(scene);
    BuildGameAds(scene);
    content::city::BuildAirVehicles(scene);
    content::city::BuildTraffic(scene);
    BuildGameControls(scene);
    BuildDeathScreen(scene);
    BuildHudPanels(scene);
    BuildDevTools(scene);
    BuildCombatSetup(scene);
    content::city::BuildTrafficDrivers(scene);
    content::city::BuildRobotCarSpots(scene);
    BuildAmmoManager(scene);
    BuildRobotHeroTemplate(scene);
    BuildItemCatalogue(scene);
    BuildShop(scene);
    content::city::PlaceWeaponPickups(scene);
    content::city::BuildDemoPeople(scene);
    content::city::BuildGangHangout(scene);
    BuildAmbience(scene, city);
    BuildQuests(scene);
    BuildCollections(scene);
    BuildDailyBonuses(scene);
    BuildStory(scene);
}

} // namespace content
