// The robot hero: the hero's own body and powers on the ground, without the rope and the
// flight, and the robot car's body as his car form.
#include "content/templates/robot_hero.h"

#include "camera_input/controls/controls_type.h"
#include "character/hero/animation_controller.h"
#include "character/hero/player.h"
#include "character/hero/player_setuper_helper.h"
#include "character/sensors/character_sensor.h"
#include "content/layers.h"
#include "content/templates/hero.h"
#include "content/templates/robot_car.h"
#include "vehicles_traffic/transformers/transformer.h"

namespace content {

using namespace game;

GameObject* BuildRobotHeroTemplate(Scene& scene) {
    if (GameObject* built = scene.FindTemplate("RobotHero")) return built;
    GameObject* car = BuildRobotHeroCarTemplate(scene);
    GameObject* hero = BuildHeroTemplate(scene, "RobotHero");

    auto* player = hero->GetComponent<Player>();
    player->IsTransformer = true;
    static_cast<Human*>(player)->IsTransformer = true;   // as the people's code reads it
    player->DriverStatusPrefab = scene.FindTemplate("PlayerDriverStatus");
    if (Transform* reach = hero->transform()->Find("CharacterSensor"))
        if (!reach->GetComponent<CharacterSensor>()) reach->gameObject()->AddComponent<CharacterSensor>();
    // A robot walks, runs and fights: no rope, no flight.
    auto* controller = hero->GetComponent<AnimationController>();
    controller->useRope = false;
    controller->UseSuperFly = false;

    auto* form = hero->AddComponent<Transformer>();
    form->isPlayer = true;
    form->robotModel = hero->transform()->Find("Model")->gameObject();
    GameObject* model = GameObject::Create("TransformationModel", hero->transform());
    model->AddComponent<Animator>()->set_runtimeAnimatorController(RobotTransformationAnimator());
    model->SetActive(false);
    form->transformationModel = model;
    // Grows to the car's size while he turns into it: the room it needs is checked first.
    GameObject* grow = GameObject::Create("TransformationCollider", hero->transform());
    grow->layer = layers::BigDynamic;
    auto* growBox = grow->AddComponent<BoxCollider>();
    growBox->set_center({0, 0.7f, 0});
    growBox->set_size({1.9f, 1.4f, 4.4f});
    form->transformationCollider = growBox;
    form->carPrefab = car;
    form->SpaceCheckMask = layers::Mask(layers::SimpleStaticObject, layers::ComplexStaticObject, layers::BigDynamic,
                                        layers::Character, layers::Terrain);
    form->mainController = controller;
    player->Transformer = form;

    auto* helper = hero->GetComponent<PlayerSetuperHelper>();
    helper->Rope = false;
    helper->SuperFly = false;
    helper->CollisionConfigName = "Transformer";
    // The transformation button on foot and in the car form's panel.
    helper->TransformationControlsPanels = {ControlsType::Car};
    return hero;
}

} // namespace content
