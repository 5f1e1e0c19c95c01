/*
 * Assembles the scene objects behind combat: effect players with their particle children first,
 * then the explosion and rocket templates, the pick-up manager, and the shot effects, factions,
 * NPC templates and water through their own builders. Each effect object is created, given its
 * child emitters and only then its effect component. No result is kept here, so the effects are
 * left in the scene under their object names.
 */
#include "content/combat_setup.h"

#include "combat/effects/blood_hit_effect.h"
#include "combat/effects/burst_sfx.h"
#include "combat/effects/sparks_hit_effect.h"
#include "combat/explosions/explosion.h"
#include "combat/explosions/explosion_sfx.h"
#include "content/city/water_volumes.h"
#include "content/factions.h"
#include "content/layers.h"
#include "content/shot_effects.h"
#include "content/templates/pickups.h"
#include "content/templates/projectiles.h"
#include "content/templates/npc_templates.h"

namespace content {

using namespace game;

namespace {

// A burst of particles under `parent`.
void Burst(const char* name, Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    auto* particles = object->AddComponent<ParticleSystem>();
    // With looping off, the system plays through once per start instead of running on.
    particles->main.loop = false;
}

// A legacy emitter under `parent` that only bursts when told.
void Emitter(const char* name, Transform* parent, float minEmission, float maxEmission) {
    auto* emitter = GameObject::Create(name, parent)->AddComponent<ParticleEmitter>();
    emitter->emit = false;
    emitter->minEmission = minEmission;
    emitter->maxEmission = maxEmission;
    // Equal limits give every particle the same half-second life, while the emission count still
    // varies between its two bounds.
    emitter->minEnergy = emitter->maxEnergy = 0.5f;
}

} // namespace

void BuildCombatSetup(Scene& scene) {
    GameObject* sfx = GameObject::Create("ExplosionSFX");
    Burst("Fire", sfx->transform());
    Burst("Smoke", sfx->transform());
    // Added after Fire and Smoke, so both children already exist for any lookup the component
    // makes on waking; the effects below keep the same order.
    sfx->AddComponent<ExplosionSFX>();
    // The hit effects and the bursts offered to designers, each with its legacy emitters.
    GameObject* blood = GameObject::Create("BloodHitEffect");
    Emitter("Drops", blood->transform(), 8, 14);
    blood->AddComponent<BloodHitEffect>();
    GameObject* sparks = GameObject::Create("SparksHitEffect");
    Emitter("Sparks", sparks->transform(), 6, 10);
    sparks->AddComponent<SparksHitEffect>();
    // A separate object from BloodHitEffect, with a heavier burst: 10 to 20 drops against 8 to 14.
    GameObject* bloodBurst = GameObject::Create("BloodSFX");
    Emitter("Drops", bloodBurst->transform(), 10, 20);
    bloodBurst->AddComponent<BloodSFX>();
    GameObject* sparksBurst = GameObject::Create("SparksSFX");
    Emitter("Sparks", sparksBurst->transform(), 10, 20);
    sparksBurst->AddComponent<SparksSFX>();
    GameObject* spray = GameObject::Create("WaterSpraySFX");
    Emitter("Spray", spray->transform(), 20, 30);
    spray->AddComponent<WaterSpraySFX>();

    ExplosionTemplate(scene);
    ProjectileTemplate(scene, "Rocket");

    BuildPickUpManager(scene);

    BuildShotEffects(scene);
    BuildFactions(scene);
    BuildNpcTemplates(scene);
    BuildWaterVolumes(scene);
}

} // namespace content
