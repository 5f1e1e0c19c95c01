// The demo drivers' scenes: the hero on the sample ground, the rig with every mode, the ground
// marker and the help screen.
#include "camera_input/samples/demo_main.h"
#include "camera_input/samples/dummy_demo.h"
#include "camera_input/samples/help_screen.h"
#include "camera_input/samples/multiplayer_demo.h"
#include "camera_input/samples/rts_projector.h"
#include "camera_input/utils/cursor_locking.h"
#include "content/samples/sample_scenes.h"
#include "content/samples/sample_stage.h"
#include "platform/render/projector.h"

namespace content::samples {

using namespace game;

namespace {

// Returns the RTSProjector, which is added last so that the Projector it shares the object with is
// already set up.
RTSProjector* GroundMarker(Transform* parent) {
    GameObject* marker = GameObject::Create("GroundMarker", parent);
    auto* projector = marker->AddComponent<Projector>();
    projector->material = Material::Create("Projector/Multiply", "GroundMarker");
    projector->material->SetTexture("_ShadowTex", SampleTexture("GroundMarker"));
    // Starts off, so no marker lies on the ground until something enables the projector.
    projector->set_enabled(false);
    marker->transform()->set_rotation(Quaternion::Euler(90, 0, 0));   // looking down
    return marker->AddComponent<RTSProjector>();
}

void Help(Transform* parent) { GameObject::Create("HelpScreen", parent)->AddComponent<HelpScreen>(); }

// Works for any driver type with Character and GroundMarker fields; one without them fails to
// compile. The order is fixed by what each step needs: the hero is the stage's target, and the
// stage's root is the parent of the driver, marker and help screen.
template <class Driver>
Driver* DemoWithHero(Scene& scene, const char* driverName) {
    GameObject* hero = SampleHero(scene, Vector3::zero);
    Stage stage = BuildStage(hero->transform());
    HeroManagers(hero);
    auto* driver = GameObject::Create(driverName, stage.root->transform())->AddComponent<Driver>();
    driver->Character = hero->transform();
    driver->GroundMarker = GroundMarker(stage.root->transform());
    Help(stage.root->transform());
    return driver;
}

} // namespace

void BuildDemoScene(Scene& scene) { DemoWithHero<DemoMain>(scene, "DemoMain"); }

void BuildDummyDemoScene(Scene& scene) {
    DummyDemo* demo = DemoWithHero<DummyDemo>(scene, "DummyDemo");
    // The driver's parent is the stage's root, so the locking object becomes the driver's sibling
    // without the stage having to be returned.
    auto* locking = GameObject::Create("CursorLocking", demo->transform()->parent())->AddComponent<utils::CursorLocking>();
    locking->LockKey = KeyCode::Tab;
    locking->UnlockKey = KeyCode::Escape;
}

void BuildMultiplayerDemoScene(Scene& scene) {
    GameObject* players = GameObject::Create("Players");
    GameObject* first = nullptr;
    for (int k = 0; k < 3; ++k) {
        // The heroes stand in a row at x = -4, 0 and 4. Each name also goes into the name of that
        // hero's ammunition label, so the labels stay distinct.
        GameObject* hero = SampleHero(scene, Vector3(-4.0f + 4.0f * static_cast<float>(k), 0, 0), "Player" + std::to_string(k + 1));
        // The second argument keeps the world position, so the row doesn't move when the heroes go
        // under "Players".
        hero->transform()->SetParent(players->transform(), true);
        if (!first) first = hero;
    }
    // Player1 is the camera's first target and, below, the one hero given to the PlayerManager and
    // the driver. The loop has run three times, so first is set here.
    Stage stage = BuildStage(first->transform());
    HeroManagers(first);
    auto* demo = GameObject::Create("MultiplayerDemo", stage.root->transform())->AddComponent<MultiplayerDemo>();
    demo->Players = players;
    demo->Character = first->transform();
    demo->GroundMarker = GroundMarker(stage.root->transform());
    Help(stage.root->transform());
}

} // namespace content::samples
