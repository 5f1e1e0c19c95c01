/*
 * Assembles the camera rig as a tree of objects under one root, with the camera manager added
 * last. Input, collision and the modes come first, each configuration placed on its object ahead
 * of the component it belongs to, and any extra modes from the caller follow. The manager is then
 * given the camera, the starting mode and the target while inactive, and switched on.
 * UseHeroCameraSets is an optional step between building the rig and its waking.
 */
#include "content/camera_rig.h"

#include "camera_input/camera/camera_instance.h"
#include "camera_input/camera/camera_manager.h"
#include "camera_input/collision/camera_collision.h"
#include "camera_input/config/car_config.h"
#include "camera_input/config/collision_config.h"
#include "camera_input/config/dead_config.h"
#include "camera_input/config/fly_config.h"
#include "camera_input/config/third_person_config.h"
#include "camera_input/config/third_person_config_big.h"
#include "camera_input/effects/effect_manager.h"
#include "camera_input/effects/underwater_effect.h"
#include "camera_input/input/input_manager.h"
#include "camera_input/input/third_person_input.h"
#include "camera_input/modes/third_person_camera_mode.h"
#include "camera_input/modes/dead_camera_mode.h"
#include "camera_input/modes/fly_camera_mode.h"
#include "camera_input/modes/shop_camera_mode.h"
#include "camera_input/modes/third_person_camera_mode_big.h"
#include "camera_input/modes/vehicle_camera_mode.h"

namespace content {

using namespace game;

// The empty function means no extra modes; the longer overload tests for it before calling.
GameObject* BuildCameraRig(Transform* target) { return BuildCameraRig(target, {}); }

void UseHeroCameraSets(GameObject* rig) {
    // Finds the mode by the object name BuildCameraRig gives it, so the two strings must change
    // together. A null rig, a missing object and a missing component all end in the same error.
    Transform* mode = rig ? rig->transform()->Find("ThirdPerson") : nullptr;
    auto* config = mode ? mode->gameObject()->GetComponent<ThirdPersonConfig>() : nullptr;
    if (!config) {
        Debug::LogError("UseHeroCameraSets: the rig has no third-person configuration");
        return;
    }
    config->ResourceAsset = Resources::Load<TextAsset>("camera/HeroThirdPersonConfig");
    if (!config->ResourceAsset) Debug::LogError("UseHeroCameraSets: the text asset camera/HeroThirdPersonConfig is missing");
}

GameObject* BuildCameraRig(Transform* target, const std::function<void(GameObject* root)>& addModes) {
    Tags::Register("CameraTransparent");
    GameObject* root = GameObject::Create(CameraInstance::RootName);

    GameObject* cameraObject = GameObject::Create("Main Camera", root->transform());
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 100.0f;
    const Vector3 look = target ? target->position() : Vector3::zero;
    // Three up and four back puts the camera 5 units from the target: a target at (10, 0, 20)
    // gives (10, 3, 16). Without a target it frames the world origin. LookAt must come after the
    // move, since it turns the camera from where it stands.
    cameraObject->transform()->set_position(look + Vector3(0, 3, -4));
    cameraObject->transform()->LookAt(look);

    // The camera input wakes before the modes read it.
    GameObject* input = GameObject::Create("CameraInput", root->transform());
    input->AddComponent<ThirdPersonInput>();
    input->AddComponent<InputManager>();

    GameObject* collision = GameObject::Create("CameraCollision", root->transform());
    collision->AddComponent<CollisionConfig>();
    collision->AddComponent<CameraCollision>();

    GameObject* thirdPerson = GameObject::Create("ThirdPerson", root->transform());
    thirdPerson->AddComponent<ThirdPersonConfig>();
    // Kept because the manager starts in this mode.
    auto* thirdPersonMode = thirdPerson->AddComponent<ThirdPersonCameraMode>();

    GameObject* thirdPersonBig = GameObject::Create("ThirdPersonBig", root->transform());
    thirdPersonBig->AddComponent<ThirdPersonConfigBIG>();
    thirdPersonBig->AddComponent<ThirdPersonCameraModeBIG>();

    GameObject* vehicle = GameObject::Create("Vehicle", root->transform());
    vehicle->AddComponent<CarConfig>();
    vehicle->AddComponent<VehicleCameraMode>();

    GameObject* fly = GameObject::Create("Fly", root->transform());
    fly->AddComponent<FlyConfig>();
    fly->AddComponent<FlyCameraMode>();

    GameObject* dead = GameObject::Create("Dead", root->transform());
    dead->AddComponent<DeadConfig>();
    dead->AddComponent<DeadCameraMode>();

    GameObject::Create("Shop", root->transform())->AddComponent<ShopCameraMode>();

    // Under the city's water: a short blue-green fog.
    auto* underwater = GameObject::Create("UnderwaterEffect", root->transform())->AddComponent<UnderwaterEffect>();
    underwater->FogColor = Color(0.05f, 0.25f, 0.3f, 1.0f);
    underwater->FogStartDistance = 15.0f;

    // The manager wakes with its editor values set.
    if (addModes) addModes(root);
    GameObject* managerObject = GameObject::Create("CameraManager", root->transform());
    // Inactive while it is filled in, so the manager can't wake with a null camera or starting
    // mode.
    managerObject->SetActive(false);
    managerObject->AddComponent<EffectManager>();
    auto* manager = managerObject->AddComponent<CameraManager>();
    manager->VelmoCamera = camera;
    manager->ActivateModeOnStart = thirdPersonMode;
    // May be null, as the placing of the camera above allows.
    manager->CameraTarget = target;
    managerObject->SetActive(true);
    return root;
}

} // namespace content
