// The small samples' scenes: the custom input preset, spawning and despawning the character,
// the health bar, the camera switch and the crosshatch effect.
#include "camera_input/camera/camera_manager.h"
#include "camera_input/input/game_input.h"
#include "camera_input/input/input_manager.h"
#include "camera_input/samples/camera_switch.h"
#include "camera_input/samples/health_bar.h"
#include "camera_input/samples/post_effect_drawing_crosshatch.h"
#include "camera_input/samples/spawn_despawn.h"
#include "camera_input/samples/test_custom_input.h"
#include "content/samples/sample_scenes.h"
#include "content/samples/sample_stage.h"
#include "content/templates/hero.h"
#include "content/ui_kit.h"
#include "platform/ui/text.h"

namespace content::samples {

using namespace game;

// The hero comes first because the stage's camera rig needs his transform as its target.
void BuildCustomInputScene(Scene& scene) {
    GameObject* hero = SampleHero(scene, Vector3::zero);
    Stage stage = BuildStage(hero->transform());
    HeroManagers(hero);
    // BuildStage has already put a CustomInput component on this child, so the preset chosen here
    // has its input beside it. If the child or its InputManager is absent, the preset stays as it
    // was.
    if (Transform* input = stage.rig->transform()->Find("CameraInput"))
        if (auto* manager = input->GetComponent<InputManager>()) manager->InputPreset = InputPreset::Custom;
    GameObject::Create("TestCustomInput", stage.root->transform())->AddComponent<TestCustomInput>();
}

// Starts without a hero: the stage gets a placeholder target, and the spawner holds the hero's
// template to create him from later.
void BuildSpawnDespawnScene(Scene& scene) {
    Stage stage = BuildStage();
    auto* spawner = GameObject::Create("SpawnDespawn", stage.root->transform())->AddComponent<SpawnDespawn>();
    spawner->CharacterPrefab = BuildHeroTemplate(scene);
    // The origin is on the ground's top face, so the character appears standing on it and not
    // inside it.
    spawner->SpawnPosition = Vector3(0, 0, 0);
}

void BuildHealthBarScene(Scene&) {
    Stage stage = BuildStage();
    auto* bar = GameObject::Create("HealthBar", stage.root->transform())->AddComponent<HealthBar>();
    // A texture that can't be loaded comes back null after a warning; the bar is built all the
    // same.
    bar->EmptyTexture = SampleTexture("HealthBarEmpty");
    bar->FullTexture = SampleTexture("HealthBarFull");
    bar->SetHealth(75.0f);
}

// Uses only the ground and not the full stage, whose rig would add a camera outside the cycle.
void BuildCameraSwitchScene(Scene&) {
    BuildGround();
    GameObject* root = GameObject::Create("Sample");
    std::vector<Ref<GameObject>> cameras;
    const Vector3 places[] = {Vector3(0, 10, -20), Vector3(20, 5, 0), Vector3(0, 40, 0)};
    for (int k = 0; k < 3; ++k) {
        GameObject* camera = GameObject::Create("Camera" + std::to_string(k + 1), root->transform());
        camera->AddComponent<Camera>();
        camera->transform()->set_position(places[k]);
        camera->transform()->LookAt(Vector3::zero);
        // Exactly one camera is active at the start, so the view is defined before the first
        // switch.
        camera->SetActive(k == 0);
        // The tag marks the camera that a main-camera lookup finds; the other two are left without
        // it.
        if (k == 0) camera->tag = "MainCamera";
        cameras.emplace_back(camera);
    }
    GameObject* canvas = ui_kit::MakeCanvas();
    Text* label = ui_kit::Label("CameraName", canvas->transform(), "", Vector2(0.5f, 0.95f), Vector2(0, 0),
                                Vector2(400, 60), 32);
    auto* cameraSwitch = GameObject::Create("CameraSwitch", root->transform())->AddComponent<CameraSwitch>();
    // The list keeps the order of the places, with the active camera at index 0.
    cameraSwitch->objects = cameras;
    cameraSwitch->text = label;
    // Called by name, first after 0.5 seconds and then once a second, so at 0.5, 1.5, 2.5 and so
    // on. The list and the label are set before the calls begin.
    cameraSwitch->InvokeRepeating("NextCamera", 0.5f, 1.0f);
}

// Registers the shader before the effect is added, so its name is already known when the component
// wakes. The three entries give the property types and their starting values.
void BuildCrosshatchScene(Scene&) {
    Stage stage = BuildStage();
    // The effect's shader, with the properties it is given each frame.
    Shader::Register(PostEffectDrawingCrosshatch::ShaderName,
                     {{"_TimeX", ShaderPropertyType::Float, {}, 1.0f},
                      {"_Distortion", ShaderPropertyType::Float, {}, 1.0f},
                      {"_ScreenResolution", ShaderPropertyType::Vector, {}, 0.0f}});
    // The effect goes on the rig's own camera object. Without a child of this name the scene still
    // builds, only without the effect.
    if (Transform* camera = stage.rig->transform()->Find("Main Camera"))
        camera->gameObject()->AddComponent<PostEffectDrawingCrosshatch>()->Width = 1.5f;
}

} // namespace content::samples
