// The quiet controllers' templates and the walk they drive.
#include "content/templates/npc_quiet_controllers.h"

#include "combat/npc/controllers/dummy_npc_sensor.h"
#include "combat/npc/controllers/pedestrian_humanoid_controller.h"
#include "combat/npc/controllers/simple_humanoid_controller.h"
#include "content/layers.h"

namespace content {

using namespace game;

namespace {

// The sensor: a box in front of the NPC from its knees to its head, clear of the ground and
// the kerb, and a hand's width beyond its body.
void AddObstacleSensor(SimpleHumanoidController* controller) {
    GameObject* sensor = GameObject::Create("ObstacleSensor", controller->transform());
    sensor->layer = layers::CollisionSensor;
    auto* box = sensor->AddComponent<BoxCollider>();
    box->set_center(Vector3(0.0f, 1.0f, 0.7f));
    box->set_size(Vector3(0.6f, 1.2f, 0.6f));
    box->set_isTrigger(true);
    controller->ObstacleSensor = sensor->AddComponent<DummyNPCSensor>();
}

// The animator that carries the state machine for the controller to install; it never runs
// itself.
void AddStateMachine(BaseControllerNPC* controller) {
    auto* animator = controller->gameObject()->AddComponent<Animator>();
    animator->set_enabled(false);
    animator->set_runtimeAnimatorController(BuildNpcQuietAnimator());
    controller->AnimatorWithController = animator;
}

} // namespace

std::shared_ptr<AnimatorController> BuildNpcQuietAnimator() {
    return AnimatorControllerBuilder("NpcQuiet")
        .Bool("Walk")
        .State("Idle").Clip("Idle", 2.0f, true)
            .Transition("Walk").If("Walk").Duration(0.15f)
        .State("Walk").Clip("Walk", 1.1f, true).RootMotion(Vector3(0.0f, 0.0f, NpcWalkSpeed))
            .Transition("Idle").IfNot("Walk").Duration(0.15f)
        .Build();
}

BaseControllerNPC* BuildNpcSimpleControllerTemplate(Scene& scene) {
    auto* controller = scene.CreateTemplate("NpcSimpleController")->AddComponent<SimpleHumanoidController>();
    controller->StoppingDistance = 1.0f;
    AddObstacleSensor(controller);
    AddStateMachine(controller);
    return controller;
}

BaseControllerNPC* BuildNpcPedestrianControllerTemplate(Scene& scene) {
    auto* controller =
        scene.CreateTemplate("NpcPedestrianController")->AddComponent<PedestrianHumanoidController>();
    controller->StoppingDistance = 1.0f;
    AddObstacleSensor(controller);
    AddStateMachine(controller);
    return controller;
}

} // namespace content
