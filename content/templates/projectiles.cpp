// Rockets, grenades (which leave a patch of fire), energy balls and homing rockets: pooled
// projectiles with a sphere collider on the loose-props layer and a rigid body, each setting
// off the scene's blast. The bodies are swept: the physics world moves them itself and sweeps
// them against the city each step, outside Bullet's broadphase (a homing rocket too: moved step
// by step by its own code, it meets the walls it is moved into).
#include "content/templates/projectiles.h"

#include "combat/explosions/explosion.h"
#include "combat/effects/base_fx.h"
#include "combat/effects/damage_over_time_area.h"
#include "combat/projectiles/ballistic_projectile.h"
#include "combat/projectiles/effect_area_projectile.h"
#include "combat/projectiles/homing_projectile.h"
#include "content/layers.h"

namespace content {

using namespace game;

namespace {

// The particle smoke a rocket leaves behind; pooled, it lingers after the blast.
GameObject* SmokeTemplate(Scene& scene) {
    if (GameObject* existing = scene.FindTemplate("RocketSmoke")) return existing;
    GameObject* smoke = scene.CreateTemplate("RocketSmoke");
    auto* particles = smoke->AddComponent<ParticleSystem>();
    particles->main.loop = true;
    particles->main.playOnAwake = false;
    return smoke;
}

// A projectile's root: the body, its collider and the flame shown in flight.
template <class T>
T* ProjectileRoot(Scene& scene, const char* name, float radius, bool gravity) {
    GameObject* root = scene.CreateTemplate(name);
    root->layer = layers::SmallDynamic;
    root->AddComponent<SphereCollider>()->set_radius(radius);
    auto* body = root->AddComponent<Rigidbody>();
    body->set_mass(1.0f);
    body->useGravity = gravity;
    body->set_collisionDetectionMode(CollisionDetectionMode::Swept);
    auto* projectile = root->AddComponent<T>();
    GameObject* flame = GameObject::Create("Trail", root->transform());
    flame->SetActive(false);
    projectile->Trail = flame;
    projectile->ExplosionPrefab = ExplosionTemplate(scene);
    return projectile;
}

// The patch of fire a grenade leaves: a sphere that spreads from 2.5 to 4 m over its 4 s and
// burns whoever stands in it every half second, its flames scaled with it.
GameObject* FireAreaTemplate(Scene& scene) {
    if (GameObject* existing = scene.FindTemplate("FireArea")) return existing;
    GameObject* root = scene.CreateTemplate("FireArea");
    auto* sphere = root->AddComponent<SphereCollider>();
    sphere->set_radius(2.5f);
    auto* fire = root->AddComponent<DamageOverTimeArea>();
    fire->EffectDuration = 4.0f;
    fire->AffectedLayers = layers::Mask(layers::Character);
    fire->MinRadius = 2.5f;
    fire->MaxRadius = 4.0f;
    fire->GrowPerSecond = 0.4f;
    fire->TicPeriod = 0.5f;
    fire->DamagePerTic = 15.0f;
    fire->DamageType = DamageType::Explosion;
    GameObject* flames = GameObject::Create("Flames", root->transform());
    flames->AddComponent<ParticleSystem>()->main.playOnAwake = false;
    auto* look = root->AddComponent<AreaVFX>();
    look->GameObjects = {flames};
    look->SampleCollider = sphere;
    look->ScaleMultiplier = Vector3(1, 0, 1);
    fire->VisualEffects = look;
    return root;
}

void BuildProjectiles(Scene& scene) {
    auto* rocket = ProjectileRoot<BallisticProjectile>(scene, "Rocket", 0.15f, false);
    rocket->ExplosionRange = 8.0f;
    rocket->ExplosionDamage = 250.0f;
    rocket->ExplosionForce = 800.0f;
    rocket->ProjectileDamage = 50.0f;
    rocket->DetachedTrail = SmokeTemplate(scene);
    rocket->DetachedTrailLifeTime = 2.0f;

    // The grenade sets a patch of fire where it lands.
    auto* grenade = ProjectileRoot<EffectAreaProjectile>(scene, "Grenade", 0.1f, true);
    grenade->AreaEffectPrefab = FireAreaTemplate(scene);
    grenade->ReturnToPoolDelay = 5.0f;
    grenade->ExplosionRange = 6.0f;
    grenade->ExplosionDamage = 150.0f;
    grenade->ExplosionForce = 600.0f;
    grenade->ProjectileDamage = 10.0f;

    auto* ball = ProjectileRoot<BallisticProjectile>(scene, "EnergyBall", 0.25f, false);
    ball->HitDamageType = DamageType::Energy;
    ball->ExplosionRange = 3.0f;
    ball->ExplosionDamage = 60.0f;
    ball->ExplosionForce = 200.0f;
    ball->ProjectileDamage = 40.0f;

    auto* homing = ProjectileRoot<HomingProjectile>(scene, "HomingRocket", 0.15f, false);
    // A swept body like the others, without gravity: guided, its code moves it step by step and
    // the world meets what it is moved into (a kinematic body would pass through the city's
    // static walls); launched plainly, it flies by physics from the launch velocity.
    homing->GetComponent<SphereCollider>()->set_enabled(false);
    homing->FirstPoint = Vector3(0, 3, 4);
    homing->Speed = 30.0f;
    homing->ExplosionRange = 6.0f;
    homing->ExplosionDamage = 150.0f;
    homing->ProjectileDamage = 30.0f;
}

} // namespace

GameObject* ExplosionTemplate(Scene& scene) {
    if (GameObject* existing = scene.FindTemplate("Explosion")) return existing;
    // A grenade-sized blast: 8 m, 100 damage, knocks people down.
    GameObject* root = scene.CreateTemplate("Explosion");
    auto* explosion = root->AddComponent<Explosion>();
    explosion->AffectedLayerMask = masks::ExplosionAffected;
    explosion->ExplosionBlockerLayerMask = masks::ExplosionBlocker;
    explosion->ExplosionRange = 8.0f;
    explosion->MaxDamage = 100.0f;
    explosion->ChangeHumanOnRagdoll = true;
    explosion->MaxForce = 600.0f;
    explosion->ForceMultipliers = {1.0f, 1.5f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f};
    return root;
}

GameObject* ProjectileTemplate(Scene& scene, const char* name) {
    if (!scene.FindTemplate("Rocket")) BuildProjectiles(scene);
    return scene.FindTemplate(name);
}

} // namespace content
