/*
 * Creates enemies from two templates through one shared Spawn, which names, numbers and activates
 * each copy. SpawnHell calls it around a ring, and both ring methods can be called by name.
 */
#include "camera_input/samples/zombie_spawner.h"

#include <cmath>

namespace game {

METHODS(ZombieSpawner, {"SpawnHell", &ZombieSpawner::SpawnHell}, {"SpawnHellOnce", &ZombieSpawner::SpawnHellOnce});

void ZombieSpawner::Start() {
    if (!ZombiePrefab) Debug::LogWarning("ZombieSpawner: no zombie template; no zombies come");
    if (!WormPrefab) Debug::LogWarning("ZombieSpawner: no worm template; no worms come");
}

GameObject* ZombieSpawner::Spawn(GameObject* prefab, const char* kind, const Vector3& at) {
    if (!prefab) return nullptr;
    GameObject* copy = Instantiate(prefab, at, Quaternion::identity);
    // Zombies and worms share one counter, so a zombie then a worm become Zombie_1 and Worm_2. A
    // missing template uses up no number.
    copy->name = std::string(kind) + "_" + std::to_string(++spawned_);
    copy->SetActive(true);
    return copy;
}

GameObject* ZombieSpawner::SpawnZombie(const Vector3& at) { return Spawn(ZombiePrefab.get(), "Zombie", at); }

GameObject* ZombieSpawner::SpawnWorm(const Vector3& at) { return Spawn(WormPrefab.get(), "Worm", at); }

void ZombieSpawner::SpawnHell() {
    // A ring around the spawner, zombies and worms taking turns.
    const Vector3 center = transform()->position();
    for (int k = 0; k < 2 * HellCount; ++k) {
        // With HellCount 10 there are 20 places 18 degrees apart: k = 0 is a zombie 6 units along
        // z, k = 5 a worm 6 units along x.
        const float angle = 2.0f * Mathf::PI * static_cast<float>(k) / (2.0f * HellCount);
        const Vector3 at = center + Vector3(std::sin(angle), 0.0f, std::cos(angle)) * 6.0f;
        if (k % 2 == 0) SpawnZombie(at);
        else SpawnWorm(at);
    }
}

void ZombieSpawner::SpawnHellOnce() {
    if (hellSpawned_) return;
    hellSpawned_ = true;
    SpawnHell();
}

} // namespace game
