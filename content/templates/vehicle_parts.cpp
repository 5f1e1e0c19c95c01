/*
 * Adds the shared parts to a vehicle that its own builder has already created. Each function hangs
 * child objects on the vehicle's transform and, where the vehicle needs to reach them, stores them
 * in its fields. The functions do not depend on one another's results, but they should be given
 * the same size so that the boxes, the model and the entry points agree.
 */
#include "content/templates/vehicle_parts.h"

#include "character/sensors/water_sensor.h"
#include "content/layers.h"
#include "content/templates/vehicle_wrecks.h"
#include "vehicles_traffic/status/vehicle_status.h"
#include "vehicles_traffic/vehicles/drivable_vehicle.h"
#include "vehicles_traffic/vehicles/vehicle_source.h"

namespace content::vehicle_parts {

using namespace game;

// The position is in the parent's frame, so the marker moves and turns with it.
Transform* Marker(const char* name, Transform* parent, const Vector3& local) {
    GameObject* marker = GameObject::Create(name, parent);
    marker->transform()->set_localPosition(local);
    return marker->transform();
}

// The status sits on the child "Body" beside its box, not on the vehicle's root. Health starts
// full.
VehicleStatus* StatusBody(Scene& scene, DrivableVehicle& vehicle, const Vector3& center, const Vector3& size, float health,
                          const std::string& wreckName) {
    GameObject* body = GameObject::Create("Body", vehicle.transform());
    body->layer = layers::BigDynamic;
    auto* box = body->AddComponent<BoxCollider>();
    box->set_center(center);
    box->set_size(size);
    auto* status = body->AddComponent<VehicleStatus>();
    status->Health.Max = health;
    status->Health.Current = health;
    CarShape shape;
    shape.BodySize = size;
    // These proportions shape only a wreck built here: a 3 by 6 m tank gets a wheel base of 4.2 m
    // and a track of 2.7 m.
    shape.WheelBase = size.z * 0.7f;
    shape.Track = size.x * 0.9f;
    // A wreck is shared by name. A second vehicle with the same wreck name gets the first one's
    // shape whatever its own size, so differing bodies need differing names.
    GameObject* wreck = scene.FindTemplate(wreckName);
    if (!wreck) wreck = BuildCarWreckTemplate(scene, wreckName, shape);
    // The point lies on the roof, toward the front: for the tank, 0.9 + 0.6 = 1.5 m up and 6 * 0.3
    // = 1.8 m ahead.
    WireVehicleStatus(*status, vehicle.transform(), center + Vector3(0, size.y * 0.5f, size.z * 0.3f), wreck,
                      BuildVehicleFireTemplates(scene));
    return status;
}

void Sensors(DrivableVehicle& vehicle, const Vector3& size) {
    GameObject* substrate = GameObject::Create("Substrate", vehicle.transform());
    substrate->layer = layers::BigDynamic;
    auto* substrateBox = substrate->AddComponent<BoxCollider>();
    // Spans heights from -0.3 to 0.1 m, and is a tenth smaller than the body so that it does not
    // stick out at the sides.
    substrateBox->set_center({0, -0.1f, 0});
    substrateBox->set_size({size.x * 0.9f, 0.4f, size.z * 0.9f});
    vehicle.VehicleSubstrateColider = substrate;

    GameObject* source = GameObject::Create("VehicleSource", vehicle.transform());
    source->layer = layers::CollisionSensor;
    auto* sourceBox = source->AddComponent<BoxCollider>();
    sourceBox->set_isTrigger(true);
    // Around the body and over its roof: the hero reaches it from beside it or standing on it.
    sourceBox->set_center({0, size.y, 0});
    // Reaches 0.8 m past the body on each side. For the tank's 1.2 m height the box is 3.6 m tall
    // around 1.2 m, from -0.6 to 3.0 m.
    sourceBox->set_size(size + Vector3(1.6f, 2.4f, 1.6f));
    source->AddComponent<VehicleSource>();

    GameObject* water = GameObject::Create("WaterSensor", vehicle.transform());
    water->layer = layers::CollisionSensor;
    auto* waterBox = water->AddComponent<BoxCollider>();
    waterBox->set_isTrigger(true);
    // A low box, 0.1 to 0.5 m up and half the body's width and length, so water at the vehicle's
    // edge alone does not touch it.
    waterBox->set_center({0, 0.3f, 0});
    waterBox->set_size({size.x * 0.5f, 0.4f, size.z * 0.5f});
    // Set here, as the two-wheelers never look for it when they are taken from the pool.
    vehicle.WaterSensor = water->AddComponent<WaterSensor>();
}

void SimpleModel(DrivableVehicle& vehicle, const Vector3& center, const Vector3& size, const char* material) {
    GameObject* model = GameObject::Create("SimpleModel", vehicle.transform());
    model->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Primitive(PrimitiveType::Cube));
    auto* renderer = model->AddComponent<MeshRenderer>();
    renderer->set_sharedMaterials({Material::Create("Standard", material)});
    model->transform()->set_localPosition(center);
    // The primitive cube has sides of one, so the scale is the size in metres.
    model->transform()->set_localScale(size);
    vehicle.SimpleModel = model;
    // Replaces the list, so a builder with more renderers has to add them after this call.
    vehicle.BodyRenderers = {renderer};
}

void Points(DrivableVehicle& vehicle, float halfWidth, float seatHeight, float halfLength) {
    GameObject* points = GameObject::Create("Points", vehicle.transform());
    Transform* p = points->transform();
    // Well below the seat to resist tipping over: a seat at 1.2 m gives 0.48 m.
    vehicle.VehiclePoints.CenterOfMass = Marker("CenterOfMass", p, {0, seatHeight * 0.4f, 0});
    vehicle.VehiclePoints.DriverPosition = Marker("DriverPosition", p, {0, seatHeight, 0});
    vehicle.VehiclePoints.TrafficDriverPosition = Marker("TrafficDriverPosition", p, {0, seatHeight, 0});
    // The order is the meaning, so add new points at the end. With a half width of 1.5 m the left
    // entry is at x = -2.2, the pull at -2.0 and the thrown driver at -3.2.
    vehicle.VehiclePoints.EnterFromPositions = {
        Marker("EnterRight", p, {halfWidth + 0.7f, 0, 0}),
        Marker("EnterLeft", p, {-halfWidth - 0.7f, 0, 0}),
        Marker("DropOut", p, {-halfWidth - 1.7f, 0, 0}),
        Marker("EnterPull", p, {-halfWidth - 0.5f, 0, 0.2f}),
        Marker("EnterBehind", p, {0, 0, -halfLength - 1.0f}),
    };
    // Kept at seat height, unlike the entry points at the vehicle's base, and 1.2 m out from the
    // left side.
    vehicle.VehiclePoints.JumpOutPosition = Marker("JumpOut", p, {-halfWidth - 1.2f, seatHeight, 0});
}

} // namespace content::vehicle_parts
