// The smoke, fire, blast and wrecks of the city's vehicles, with the values a designer would
// set: grey smoke from the bonnet at 70 % health, black smoke at 50 %, flames at 20 %, and a
// blast that throws people within 8 m off their feet.
#include "content/templates/vehicle_wrecks.h"

#include "combat/explosions/explosion.h"
#include "content/layers.h"
#include "vehicles_traffic/status/destroyed_car.h"
#include "vehicles_traffic/status/vehicle_status.h"

namespace content {

using namespace game;

namespace {

// A looping emitter under `parent`.
void Emitter(const char* name, Transform* parent, float rate, float lifetime, float size, const Color& color) {
    // Each emitter sits on its own child object, so one effect can carry several of them with
    // different settings, as the fire does with its smoke and flames.
    GameObject* object = GameObject::Create(name, parent);
    auto* particles = object->AddComponent<ParticleSystem>();
    particles->main.loop = true;
    // The emitter does not start by itself when the effect appears; whatever shows the effect has
    // to play it.
    particles->main.playOnAwake = false;
    particles->main.startLifetime = lifetime;
    particles->main.startSpeed = 1.5f;
    particles->main.startSize = size;
    particles->main.startColor = color;
    particles->emission.rateOverTime = rate;
}

// Returns the template of that name or a new empty one. The caller cannot tell which it got, so it
// has to find out beforehand whether the template still needs its contents.
GameObject* Effect(Scene& scene, const char* name) {
    if (GameObject* existing = scene.FindTemplate(name)) return existing;
    return scene.CreateTemplate(name);
}

} // namespace

VehicleFireTemplates BuildVehicleFireTemplates(Scene& scene) {
    VehicleFireTemplates effects;
    // This has to be read before the Effect calls, because they create "CarExplosion" and the
    // check would then be true on the first call too. That one name stands for all four templates.
    const bool built = scene.FindTemplate("CarExplosion") != nullptr;

    effects.SmokeLow = Effect(scene, "CarSmokeLow");
    effects.SmokeMedium = Effect(scene, "CarSmokeMedium");
    effects.Fire = Effect(scene, "CarFire");
    effects.Explosion = Effect(scene, "CarExplosion");
    // Going on with existing templates would add a second set of emitters and a second Explosion
    // to them.
    if (built) return effects;

    // Rate times lifetime gives the particles alive at once, so the effects thicken with the
    // damage: 6 x 2 = 12 for light smoke, 12 x 3 = 36 for medium, and 16 x 3 = 48 plus 30 x 0.6 =
    // 18 flames for the fire.
    Emitter("Smoke", effects.SmokeLow->transform(), 6.0f, 2.0f, 0.6f, Color(0.7f, 0.7f, 0.7f, 0.5f));
    Emitter("Smoke", effects.SmokeMedium->transform(), 12.0f, 3.0f, 1.0f, Color(0.2f, 0.2f, 0.2f, 0.7f));
    Emitter("Smoke", effects.Fire->transform(), 16.0f, 3.0f, 1.2f, Color(0.1f, 0.1f, 0.1f, 0.8f));
    Emitter("Flames", effects.Fire->transform(), 30.0f, 0.6f, 0.8f, Color(1.0f, 0.5f, 0.1f, 1.0f));

    // A car's fuel tank going up: 8 m, 150 damage at its centre, people thrown down.
    auto* blast = effects.Explosion->AddComponent<Explosion>();
    blast->AffectedLayerMask = masks::ExplosionAffected;
    blast->ExplosionBlockerLayerMask = masks::ExplosionBlocker;
    blast->ExplosionRange = 8.0f;
    blast->MaxDamage = 150.0f;
    blast->ChangeHumanOnRagdoll = true;
    blast->MaxForce = 1000.0f;
    blast->ForceMultipliers = {1.0f, 1.5f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f};
    return effects;
}

// Creates a template on each call without looking for one of the same name, unlike the shared
// effects.
GameObject* BuildCarWreckTemplate(Scene& scene, const std::string& name, const CarShape& shape) {
    GameObject* wreck = scene.CreateTemplate(name);
    wreck->layer = layers::BigDynamic;
    auto* body = wreck->AddComponent<Rigidbody>();
    body->set_mass(900.0f);
    body->drag = 0.1f;
    body->angularDrag = 0.5f;
    // The body box is narrower than the track, so the wheels held on its sides never touch it.
    const float width = std::min(shape.BodySize.x, shape.Track - 2.0f * shape.WheelRadius);
    // With the default CarShape the width is min(1.8, 1.6 - 0.7) = 0.9, which puts the sides at x
    // = 0.45, level with the inner edge of the wheel spheres (0.8 - 0.35). Track has to be larger
    // than two wheel radii, or the width is no longer positive.
    auto* box = wreck->AddComponent<BoxCollider>();
    // Raised by half its height, the box stands on the wreck's origin. The wheel centres lie at
    // that same height, so the wheels reach one radius below the body.
    box->set_center({0, shape.BodySize.y * 0.5f, 0});
    box->set_size({width, shape.BodySize.y, shape.BodySize.z});

    // The shell is only for show and has no collider. It keeps the full body width even where the
    // collision box is narrower.
    GameObject* shell = GameObject::Create("BurntShell", wreck->transform());
    shell->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Primitive(PrimitiveType::Cube));
    shell->AddComponent<MeshRenderer>()->set_sharedMaterials({Material::Create("Standard", "CarWreckBurnt")});
    shell->transform()->set_localPosition({0, shape.BodySize.y * 0.5f, 0});
    // The primitive cube has sides of 1, so the scale is the size in metres.
    shell->transform()->set_localScale(shape.BodySize);

    auto* destroyed = wreck->AddComponent<DestroyedCar>();
    destroyed->WheelPushStrength = 60.0f;
    const float x = shape.Track * 0.5f;
    const float z = shape.WheelBase * 0.5f;
    const struct {
        const char* name;
        Vector3 place;
    } wheels[] = {{"FrontLeft", {-x, 0, z}}, {"FrontRight", {x, 0, z}}, {"RearLeft", {-x, 0, -z}}, {"RearRight", {x, 0, -z}}};
    // The sign of x picks the side: with the default track the wheels at -0.8 go into LeftWheels
    // and those at 0.8 into RightWheels.
    for (const auto& w : wheels) {
        GameObject* wheel = GameObject::Create(w.name, wreck->transform());
        wheel->layer = layers::SmallDynamic;
        wheel->transform()->set_localPosition(w.place);
        wheel->AddComponent<SphereCollider>()->set_radius(shape.WheelRadius);
        // With a Rigidbody of its own the wheel is a separate body. Without it the sphere would be
        // part of the wreck's compound collider and could not fly off alone.
        auto* wheelBody = wheel->AddComponent<Rigidbody>();
        wheelBody->set_mass(20.0f);
        wheelBody->set_isKinematic(true);   // held on the wreck until it is thrown off
        (w.place.x < 0 ? destroyed->LeftWheels : destroyed->RightWheels).emplace_back(wheelBody);
    }
    return wreck;
}

void WireVehicleStatus(VehicleStatus& status, Transform* vehicleRoot, const Vector3& smokePoint, GameObject* wreck,
                       const VehicleFireTemplates& effects) {
    // A new point is created on each call, so a vehicle should be wired once.
    GameObject* point = GameObject::Create("SmokePoint", vehicleRoot);
    point->transform()->set_localPosition(smokePoint);
    status.SmokePoint = point;
    // The assignment replaces any earlier list. The critical state needs no separate smoke entry,
    // because the fire template brings its own.
    status.CarSmokes = {
        {VehicleStatus::SmokeState::Low, effects.SmokeLow},
        {VehicleStatus::SmokeState::Medium, effects.SmokeMedium},
        {VehicleStatus::SmokeState::Critical, effects.Fire},
    };
    status.DestroyReplace = wreck;
    status.DestroyOffset = Vector3::zero;
    status.Explosion = effects.Explosion;
    status.ReplacementDestroyTime = 5.0f;
}

} // namespace content
