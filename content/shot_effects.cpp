#include "content/shot_effects.h"

#include "character/people/gun_sfx.h"
#include "combat/shot_effects/trace_sfx.h"
#include "combat/shot_effects/weapon_manager.h"
#include "content/ui_kit.h"

namespace content {

using namespace game;

namespace {

// An emitter object under `parent` with one short-lived particle system that never loops.
GameObject* Emitter(const char* name, Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    auto* particles = object->AddComponent<ParticleSystem>();
    particles->main.loop = false;
    particles->main.playOnAwake = false;
    particles->emission.rateOverTime = 0.0f;   // only the bursts each shot asks for
    return object;
}

GunSFX* MuzzleBurst(const char* name, Transform* parent) {
    GameObject* object = Emitter(name, parent);
    Emitter("Sparks", object->transform());
    return object->AddComponent<GunSFX>();
}

} // namespace

void BuildShotEffects(Scene& scene) {
    GameObject* root = GameObject::Create("WeaponManager");
    GameObject* flash = GameObject::Create("MuzzleFlash", root->transform());
    auto* light = flash->AddComponent<Light>();
    light->intensity = 0.0f;
    auto* manager = root->AddComponent<WeaponManager>();
    manager->FlashLight = light;
    manager->GunShotSfx = MuzzleBurst("GunShotSfx", root->transform());
    manager->LaserShotSfx = MuzzleBurst("LaserShotSfx", root->transform());
    manager->AlternativeLaserShotSfx = MuzzleBurst("AlternativeLaserShotSfx", root->transform());
    // The HUD's weapon-choice panel, when the HUD has one (it is built inactive).
    if (GameObject* canvas = ui_kit::FindCanvas(scene))
        if (Transform* panel = canvas->transform()->Find("WeaponPanel")) manager->chooseWeaponPanel = panel->gameObject();

    Emitter("TraceSFX", nullptr)->AddComponent<TraceSFX>();
    Emitter("LaserTraceSFX", nullptr)->AddComponent<LaserTraceSFX>();
}

} // namespace content
