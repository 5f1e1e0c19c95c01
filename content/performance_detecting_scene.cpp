// The first-run benchmark scene: two groups of tests side by side (frame rate with object
// creation, then the processor), the thresholds and the memory gate of the benchmark, its
// progress bar and result panel, and the loaders back to the menu or into a bonus game.
#include "content/scene_builders.h"
#include "content/layers.h"
#include "content/ui_kit.h"
#include "core/benchmark/cpu_test.h"
#include "core/benchmark/fps_test.h"
#include "core/benchmark/instantiate_test.h"
#include "core/scenes/load_scene_controller.h"
#include "core/benchmark/performance_detecting.h"

namespace content {

using namespace game;

namespace {

// The shapes the object-creation test copies.
std::vector<Ref<GameObject>> BenchmarkTemplates(Scene& scene) {
    std::vector<Ref<GameObject>> templates;
    const std::pair<const char*, PrimitiveType> shapes[] = {
        {"BenchmarkCube", PrimitiveType::Cube},
        {"BenchmarkSphere", PrimitiveType::Sphere},
        {"BenchmarkCapsule", PrimitiveType::Capsule},
    };
    for (const auto& [name, shape] : shapes) {
        GameObject* t = scene.CreateTemplate(name);
        // Only a mesh and a renderer are added here, no collider or body, so a copy costs creation
        // and drawing work but no physics.
        t->layer = layers::SmallDynamic;
        t->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Primitive(shape));
        t->AddComponent<MeshRenderer>();
        templates.push_back(t);
    }
    return templates;
}

LoadSceneController* Loader(const std::string& name, Transform* parent, Constants::Scenes scene, float delay) {
    auto* loader = GameObject::Create(name, parent)->AddComponent<LoadSceneController>();
    loader->SceneToLoad = scene;
    loader->Delay = delay;
    return loader;
}

} // namespace

// The benchmark component is made before the rest because the rest is tied to it: the test objects
// hang under its root, the loaders and widgets are written into its fields, and both buttons call
// it.
void BuildPerformanceDetectingScene(Scene& scene) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>();
    // From 16 behind and 8 above the origin the view tilts down by about 27 degrees, which puts
    // the row of spawn points (x -6 to 6, y 1, z 0) in front of the camera.
    cameraObject->transform()->set_position(Vector3(0, 8, -16));
    cameraObject->transform()->LookAt(Vector3(0, 0, 0));

    GameObject* root = GameObject::Create("PerformanceDetecting");
    auto* benchmark = root->AddComponent<PerformanceDetecting>();
    // The limits must keep falling from ultra to low so that the quality bands do not overlap: a
    // result of 60, say, lies above the 50 for mid and below the 70 for high.
    benchmark->ResultToUltraQuality = 95.0f;
    benchmark->ResultToHighQuality = 70.0f;
    benchmark->ResultToMidQuality = 50.0f;
    benchmark->ResultToLowQuality = 20.0f;
    benchmark->MinRam = 600.0f;
    benchmark->IsDebug = false;

    // The tests.
    GameObject* tests = GameObject::Create("Tests", root->transform());
    auto* fps = GameObject::Create("FpsTest", tests->transform())->AddComponent<FpsTest>();
    fps->DetectingTime = 2.0f;
    fps->MaxFps = 58.0f;

    GameObject* creationObject = GameObject::Create("InstantiateTest", tests->transform());
    auto* creation = creationObject->AddComponent<InstantiateTest>();
    creation->DetectingTime = 2.0f;
    creation->InstantiateObjectsCount = 200.0f;
    creation->MaxObjectOnScene = 60.0f;
    creation->Result = 100.0f;
    creation->InstantiateObjects = BenchmarkTemplates(scene);
    GameObject* points = GameObject::Create("Points", creationObject->transform());
    for (int i = 0; i < 4; ++i) {
        GameObject* point = GameObject::Create("Point" + std::to_string(i), points->transform());
        // Gives x = -6, -2, 2 and 6: a row 4 apart, centred on the point the camera looks at.
        point->transform()->set_position(Vector3(-6.0f + 4.0f * static_cast<float>(i), 1.0f, 0.0f));
        creation->InstantiatePoints.push_back(point->transform());
    }

    auto* cpu = GameObject::Create("CPUTest", tests->transform())->AddComponent<CPUTest>();
    cpu->DetectingTime = 1.0f;
    cpu->loopSize = 100.0f;

    // The processor test has a group of its own because its load would otherwise fall into the
    // frame rate reading of the first group.
    benchmark->TestGroups = {
        {"Graphics", {fps, creation}},
        {"Processor", {cpu}},
    };

    // Where it goes next; the finished bar shows for half a second before the menu comes.
    GameObject* loaders = GameObject::Create("Loaders");
    benchmark->MainMenuLoader = Loader("MainMenu", loaders->transform(), Constants::Scenes::Menu, 0.5f);
    benchmark->BonusGameLoader = Loader("BonusGame", loaders->transform(), Constants::Scenes::Game, 0.0f);

    // Its interface: progress, memory and the result panel with the start-anyway buttons.
    using namespace ui_kit;
    GameObject* canvas = MakeCanvas();
    Transform* c = canvas->transform();
    // The bar runs from 0 to 1 while the text above it is in percent, so a value meant for both
    // has to be scaled for one of them.
    benchmark->ProgressBar = MakeSlider("ProgressBar", c, Vector2(0.5f, 0.3f), Vector2(0, 0), 0.0f, 1.0f);
    benchmark->ProgressText = Label("ProgressText", c, "0%", Vector2(0.5f, 0.3f), Vector2(0, 60), Vector2(200, 50));
    benchmark->Test = Label("Memory", c, "", Vector2(0, 1), Vector2(160, -40), Vector2(300, 50), 20);
    // The title and both buttons are children of this panel and show or hide with it; the progress
    // bar and the two texts sit on the canvas and do not.
    GameObject* panel = Panel("ResultPanel", c);
    Label("Title", panel->transform(), "Checking your device...", Vector2(0.5f, 0.8f), Vector2(0, 0), Vector2(800, 80), 40);
    // The last argument names the method to call as a string, so renaming it in
    // PerformanceDetecting compiles without complaint but leaves the button without its target.
    MakeButton("PlayAnyway", panel->transform(), "Play", Vector2(0.35f, 0.15f), Vector2(0, 0), benchmark, "PlayAnyway");
    MakeButton("PlayBonusGame", panel->transform(), "Bonus game", Vector2(0.65f, 0.15f), Vector2(0, 0), benchmark,
               "PlayBonusGame");
    benchmark->ResultPanel = panel;
}

} // namespace content
