#include "content/camera_rig.h"

#include "camera_input/camera/camera_instance.h"
#include "camera_input/camera/camera_manager.h"
#include "camera_input/collision/camera_collision.h"
#include "camera_input/config/collision_config.h"
#include "camera_input/config/third_person_config.h"
#include "camera_input/config/third_person_config_big.h"
#include "camera_input/effects/effect_manager.h"
#include "camera_input/input/input_manager.h"
#include "camera_input/input/third_person_input.h"
#include "camera_input/modes/third_person_camera_mode.h"
#include "camera_input/modes/third_person_camera_mode_big.h"

namespace content {

using namespace game;

GameObject* BuildCameraRig(Transform* target) {
    Tags::Register("CameraTransparent");
    GameObject* root = GameObject::Create(CameraInstance::RootName);

    GameObject* cameraObject = GameObject::Create("Main Camera", root->transform());
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 100.0f;
    const Vector3 look = target ? target->position() : Vector3::zero;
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
    auto* thirdPersonMode = thirdPerson->AddComponent<ThirdPersonCameraMode>();

    GameObject* thirdPersonBig = GameObject::Create("ThirdPersonBig", root->transform());
    thirdPersonBig->AddComponent<ThirdPersonConfigBIG>();
    thirdPersonBig->AddComponent<ThirdPersonCameraModeBIG>();

    // The manager wakes with its editor values set.
    GameObject* managerObject = GameObject::Create("CameraManager", root->transform());
    managerObject->SetActive(false);
    managerObject->AddComponent<EffectManager>();
    auto* manager = managerObject->AddComponent<CameraManager>();
    manager->VelmoCamera = camera;
    manager->ActivateModeOnStart = thirdPersonMode;
    manager->CameraTarget = target;
    managerObject->SetActive(true);
    return root;
}

} // namespace content
