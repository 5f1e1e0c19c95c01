/*
 * Provides the common parts of the sample scenes: ground and sun, a camera rig with extra inputs
 * and modes, a playable hero and the player manager. Scenes with a hero create him first and pass
 * his transform to BuildStage, then give him to HeroManagers; the others call BuildStage without a
 * target.
 */
#include "content/samples/sample_stage.h"

#include "camera_input/config/debug_config.h"
#include "camera_input/config/empty_config.h"
#include "camera_input/config/fps_config.h"
#include "camera_input/config/look_at_config.h"
#include "camera_input/config/orbit_config.h"
#include "camera_input/config/rpg_config.h"
#include "camera_input/config/rts_config.h"
#include "camera_input/input/further_inputs.h"
#include "camera_input/modes/further_camera_modes.h"
#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "combat/registry/entity_manager.h"
#include "content/camera_rig.h"
#include "content/layers.h"
#include "content/templates/hero.h"
#include "content/ui_kit.h"
#include "combat/weapons/weapon_controller.h"
#include "core/pool/pool_manager.h"
#include "platform/ui/texture2d.h"

namespace content::samples {

using namespace game;

namespace {

// Makes one child of the rig for a camera mode. The config is added before the mode, so it is
// already on the object when the mode wakes.
template <class C, class M>
void Mode(GameObject* root, const char* name) {
    GameObject* go = GameObject::Create(name, root->transform());
    go->AddComponent<C>();
    go->AddComponent<M>();
}

} // namespace

GameObject* BuildGround() {
    GameObject* ground = GameObject::Create("Ground");
    ground->layer = layers::Terrain;
    // The cube is 1 high and centred at -0.5, so its top face is at y = 0, where the samples place
    // their characters. The scale of 120 makes it reach from -60 to 60 in x and z.
    ground->transform()->set_position(Vector3(0, -0.5f, 0));
    ground->transform()->set_localScale(Vector3(120, 1, 120));
    ground->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Primitive(PrimitiveType::Cube));
    ground->AddComponent<MeshRenderer>();
    ground->AddComponent<BoxCollider>();
    ground->AddComponent<NavMeshSource>();
    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->transform()->set_rotation(Quaternion::Euler(50, -30, 0));
    return ground;
}

Stage BuildStage(Transform* target) {
    Stage stage;
    BuildGround();
    stage.root = GameObject::Create("Sample");
    // Without a target from the caller the rig gets an empty object at the origin to look at.
    if (!target) target = GameObject::Create("CameraTarget", stage.root->transform())->transform();
    stage.target = target;
    // The callback receives the rig's root while the rig is being built. Inputs go on its
    // "CameraInput" child and are left out if there is none; each mode gets a child of its own
    // under the root.
    stage.rig = BuildCameraRig(target, [](GameObject* root) {
        // The package's further presets sit beside the game's own, before the input wakes.
        if (Transform* input = root->transform()->Find("CameraInput")) {
            GameObject* presets = input->gameObject();
            presets->AddComponent<FPSInput>();
            presets->AddComponent<OrbitInput>();
            presets->AddComponent<RPGInput>();
            presets->AddComponent<RTSInput>();
            presets->AddComponent<CustomInput>();
        }
        Mode<FPSConfig, FPSCameraMode>(root, "FPS");
        Mode<DebugConfig, DebugCameraMode>(root, "Debug");
        Mode<EmptyConfig, EmptyCameraMode>(root, "Empty");
        Mode<LookAtConfig, LookAtCameraMode>(root, "LookAt");
        Mode<OrbitConfig, OrbitCameraMode>(root, "Orbit");
        Mode<RPGConfig, RPGCameraMode>(root, "RPG");
        Mode<RTSConfig, RTSCameraMode>(root, "RTS");
    });
    return stage;
}

// Can be called several times in a scene: the template, the pool and the canvas are looked up
// first and made only if absent, while the hero and his ammunition label are new each time.
GameObject* SampleHero(Scene& scene, const Vector3& at, const std::string& name) {
    GameObject* heroTemplate = scene.FindTemplate("Hero");
    if (!heroTemplate) heroTemplate = BuildHeroTemplate(scene);
    // The hero's weapons come from the pool and show their ammunition on the HUD.
    if (!FindObjectOfType<PoolManager>(true)) GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    GameObject* canvas = GameObject::Find("UI/Canvas");
    if (!canvas) canvas = ui_kit::MakeCanvas();
    Text* ammo = ui_kit::Label("AmmoText_" + name, canvas->transform(), "", Vector2(0.9f, 0.1f), Vector2(0, 0),
                               Vector2(200, 40), 24);
    GameObject* hero = Instantiate(heroTemplate, at, Quaternion::identity);
    hero->name = name;
    // The label is handed over before the activation below, so anything that activation starts
    // finds it set.
    if (auto* weapons = hero->GetComponent<WeaponController>()) weapons->AmmoText = ammo;
    hero->SetActive(true);
    // Registers the copy in the scene and not the template; a hero without a Player component is
    // left out.
    if (auto* player = hero->GetComponent<Player>()) EntityManager::Instance().RegisterPlayer(player);
    return hero;
}

// A null hero is accepted and leaves the manager without a player; the mask is set in either case.
void HeroManagers(GameObject* hero) {
    auto* players = GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
    players->PlayerSignlineMask = hero_masks::Signline;
    if (hero) players->Player = hero->GetComponent<Player>();
}

// "GroundMarker", for example, is loaded from "Samples/GroundMarker". A missing texture gives a
// warning and a null pointer, which callers pass on as it is.
std::shared_ptr<Texture2D> SampleTexture(const std::string& name) {
    auto texture = Resources::Load<Texture2D>("Samples/" + name);
    if (!texture) Debug::LogWarning("Sample: no texture Samples/" + name + " in the assets");
    return texture;
}

} // namespace content::samples
