// The drivers seated in the city's traffic and police cars, the police car and its autopilot,
// with the values a designer would set.
#include "content/templates/police_car.h"

#include "content/layers.h"
#include "content/templates/car.h"
#include "content/templates/npc_body.h"
#include "vehicles_traffic/drivers/driver_status.h"
#include "vehicles_traffic/drivers/dummy_driver.h"
#include "vehicles_traffic/police/autopilot.h"
#include "vehicles_traffic/police/collision_trigger.h"
#include "vehicles_traffic/police/police_siren.h"

namespace content {

using namespace game;

namespace {

// Makes an object under `parent` at a position measured from that parent. Layer 0 means "leave the
// layer as created", because the assignment is skipped for zero.
GameObject* Child(const char* name, Transform* parent, const Vector3& local, int layer = 0) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->set_localPosition(local);
    if (layer) object->layer = layer;
    return object;
}

// Both drivers share the same `model` and `status` templates, so a change to either shows in both.
// The NPC is looked up by name at this moment and is not searched for again here, which is why it
// has to be built earlier.
GameObject* DummyDriverTemplate(Scene& scene, const char* name, GameObject* model, GameObject* status, const char* npc) {
    GameObject* root = scene.CreateTemplate(name);
    auto* dummy = root->AddComponent<DummyDriver>();
    dummy->DriverModel = model;
    dummy->DriverVehStatusPrefab = status;
    dummy->DriverNPC = scene.FindTemplate(npc);
    dummy->getOutAnimationLength = 2.8f;
    // A missing NPC is only logged: the driver template is still returned, with a null DriverNPC.
    if (!dummy->DriverNPC) Debug::LogError(std::string(name) + ": the NPC template '" + npc + "' is not built yet");
    return root;
}

// A sensor box ahead of (or beside) the car; the autopilot sets its width and height by the car.
void Sensor(Transform* parent, const char* name, Autopilot::Sensor kind, const Vector3& local, const Vector3& size) {
    GameObject* object = Child(name, parent, local, layers::CollisionSensor);
    auto* box = object->AddComponent<BoxCollider>();
    // As a trigger the box reports what enters it without pushing against it.
    box->set_isTrigger(true);
    box->set_size(size);
    object->AddComponent<CollisionTrigger>()->SensorType = kind;
}

} // namespace

// The lambda captures nothing, which lets it convert to the plain function pointer that the shared
// builder takes.
GameObject* BuildAutopilotTemplate(Scene& scene) {
    return BuildChaseDriverTemplate(scene, "Autopilot", [](GameObject* root) { return root->AddComponent<Autopilot>(); });
}

GameObject* BuildChaseDriverTemplate(Scene& scene, const char* name, game::Autopilot* (*addPilot)(GameObject*)) {
    // The name is the key: a second call with the same name returns the first template and never
    // calls `addPilot`, even if a different one is given.
    if (GameObject* existing = scene.FindTemplate(name)) return existing;
    GameObject* root = scene.CreateTemplate(name);
    auto* engine = root->AddComponent<AudioSource>();
    engine->loop = true;
    // The caller's function picks the component class, and everything below works through the
    // Autopilot base, so derived pilots get the same wiring.
    Autopilot* pilot = addPilot(root);
    pilot->engineAudioSource = engine;
    pilot->MaxDistanceToDrop = 20.0f;
    pilot->DropPassengersBlockingLayer =
        layers::Mask(layers::ComplexStaticObject, layers::SimpleStaticObject, layers::BigDynamic);

    // The navigator: a car-sized agent that plans the way round the blocks.
    GameObject* navigator = Child("Navigator", root->transform(), Vector3::zero);
    auto* agent = navigator->AddComponent<NavMeshAgent>();
    agent->set_radius(1.0f);
    agent->set_height(1.5f);
    agent->set_speed(25.0f);
    agent->set_acceleration(20.0f);
    agent->angularSpeed = 360.0f;
    // The agent does not turn its own object, and without automatic braking it does not slow down
    // as it nears its destination.
    agent->updateRotation = false;
    agent->autoBraking = false;
    // The agent starts disabled, so a fresh copy does not begin navigating until it is enabled.
    agent->set_enabled(false);
    pilot->agent = agent;

    // Five boxes in front of the car, half its height, at bonnet height.
    GameObject* triggers = Child("Triggers", root->transform(), Vector3::zero);
    // Sizes are full extents around the centre. This box reaches from z = 4 - 2 = 2 m to 6 m
    // ahead; the Right and Left boxes cover only 2 to 4 m, each centred 0.45 m off the middle
    // line.
    Sensor(triggers->transform(), "Front", Autopilot::Sensor::Front, {0, 0.6f, 4.0f}, {0.9f, 0.7f, 4.0f});
    Sensor(triggers->transform(), "Right", Autopilot::Sensor::Right, {0.45f, 0.6f, 3.0f}, {0.45f, 0.7f, 2.0f});
    Sensor(triggers->transform(), "Left", Autopilot::Sensor::Left, {-0.45f, 0.6f, 3.0f}, {0.45f, 0.7f, 2.0f});
    // The blocking pair watches the flanks: x from 0.9 to 1.5 m on either side and z from -1 to 2
    // m, so it also covers ground behind the car's origin.
    Sensor(triggers->transform(), "RightBlocking", Autopilot::Sensor::RightBlocking, {1.2f, 0.6f, 0.5f}, {0.6f, 0.7f, 3.0f});
    Sensor(triggers->transform(), "LeftBlocking", Autopilot::Sensor::LeftBlocking, {-1.2f, 0.6f, 0.5f}, {0.6f, 0.7f, 3.0f});
    pilot->Triggers = triggers;
    return root;
}

PoliceCarTemplates BuildPoliceCarTemplates(Scene& scene) {
    PoliceCarTemplates made;
    // One model and one seat status are made here and handed to both driver templates below.
    GameObject* model = scene.CreateTemplate("DriverModel");
    BuildNpcModel(model->transform());
    GameObject* status = scene.CreateTemplate("DriverSeatStatus");
    status->layer = layers::Character;
    status->AddComponent<DriverStatus>();
    made.civilianDriver = DummyDriverTemplate(scene, "CivilianDriver", model, status, "Civilian");
    made.policeDriver = DummyDriverTemplate(scene, "PoliceDriver", model, status, "PoliceOfficer");

    made.policeCar = BuildCarTemplate(scene, "PoliceCar", "PoliceCarInterior", VehicleList::Police);
    GameObject* rack = Child("LightRack", made.policeCar->transform(), {0, 1.0f, 0});
    // Each lamp hangs on the rack, 0.4 m to its side of the middle, and starts inactive, so a car
    // with its siren off shows no light.
    auto light = [&](const char* name, float x, const Color& color) {
        GameObject* object = Child(name, rack->transform(), {x, 0, 0});
        auto* lamp = object->AddComponent<Light>();
        lamp->color = color;
        lamp->range = 15.0f;
        object->SetActive(false);
        return object;
    };
    auto* siren = made.policeCar->AddComponent<PoliceSiren>();
    siren->BlueLight = light("BlueLight", -0.4f, Color::blue);
    siren->RedLight = light("RedLight", 0.4f, Color::red);
    auto mark = [&](const char* name) {
        // Both marks hang at the same point 20 m above the car, so swapping one for the other
        // changes the colour without moving the mark.
        GameObject* object = Child(name, made.policeCar->transform(), {0, 20.0f, 0}, layers::MiniMap);
        object->SetActive(false);
        return object;
    };
    siren->BlueMark = mark("BlueMark");
    siren->RedMark = mark("RedMark");
    GameObject* sound = Child("Siren", rack->transform(), Vector3::zero);
    auto* source = sound->AddComponent<AudioSource>();
    source->loop = true;
    siren->SirenAudioSource = source;
    siren->SirenSound = Resources::Load<AudioClip>("Sounds/PoliceSiren");
    siren->ChangeLightTime = 0.5f;

    // This goes through the lookup by name, so an autopilot built earlier in the scene is reused.
    made.autopilot = BuildAutopilotTemplate(scene);
    return made;
}

} // namespace content
