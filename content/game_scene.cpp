// The first game scene: the ground of the city's grid, the camera rig following its
// target, the pool, the sector grid, the per-scene settings, and the quality settings with
// their waiting panel.
#include "content/camera_rig.h"
#include "content/scene_builders.h"
#include "content/ui_kit.h"
#include "content/templates/weapons.h"
#include "content/vehicle_places.h"
#include "core/scenes/game_manager.h"
#include "core/pool/pool_manager.h"
#include "core/quality/quality_manager.h"
#include "core/world/sector_manager.h"
#include "core/quality/waiting_panel_controller.h"

namespace content {

using namespace game;

void BuildGameScene(Scene& scene) {
    // The ground: 1 km by 1 km on "Terrain", its top at y = 0.
    GameObject* ground = GameObject::Create("Ground");
    ground->layer = 8;
    ground->transform()->set_localScale(Vector3(100, 1, 100));   // the plane mesh is 10 by 10
    ground->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Primitive(PrimitiveType::Plane));
    ground->AddComponent<MeshRenderer>();
    auto* collider = ground->AddComponent<BoxCollider>();
    collider->set_center(Vector3(0, -0.5f, 0));
    collider->set_size(Vector3(10, 1, 10));

    // Until the hero stands there, the camera follows the spawn point.
    GameObject* spawn = GameObject::Create("CameraTarget");
    spawn->transform()->set_position(Vector3(0, 0, 0));
    BuildCameraRig(spawn->transform());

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

    BuildVehiclePlaces(scene);
    BuildAmmoManager(scene);
}

} // namespace content
