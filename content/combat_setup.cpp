#include "content/combat_setup.h"

#include "combat/effects/blood_hit_effect.h"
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
    particles->main.loop = false;
}

} // namespace

void BuildCombatSetup(Scene& scene) {
    GameObject* sfx = GameObject::Create("ExplosionSFX");
    Burst("Fire", sfx->transform());
    Burst("Smoke", sfx->transform());
    sfx->AddComponent<ExplosionSFX>();
    GameObject* blood = GameObject::Create("BloodHitEffect");
    Burst("Drops", blood->transform());
    blood->AddComponent<BloodHitEffect>();
    GameObject* sparks = GameObject::Create("SparksHitEffect");
    Burst("Sparks", sparks->transform());
    sparks->AddComponent<SparksHitEffect>();

    ExplosionTemplate(scene);
    ProjectileTemplate(scene, "Rocket");

    BuildPickUpManager(scene);

    BuildShotEffects(scene);
    BuildFactions(scene);
    BuildNpcTemplates(scene);
    BuildWaterVolumes(scene);
}

} // namespace content
