#pragma once
#include "core/game.h"

namespace game {

// Creates the zombie sample's enemies from their templates.
class ZombieSpawner : public Behaviour {
    COMPONENT(ZombieSpawner)
public:
    static constexpr int HellCount = 10;

    // editor values
    Ref<GameObject> ZombiePrefab;
    Ref<GameObject> WormPrefab;

    void Start() override;

    // At a point, or at the spawner's own position; none without the template.
    GameObject* SpawnZombie(const Vector3& at);
    GameObject* SpawnZombie() { return SpawnZombie(transform()->position()); }
    GameObject* SpawnWorm(const Vector3& at);
    GameObject* SpawnWorm() { return SpawnWorm(transform()->position()); }
    // Ten of each around the spawner.
    void SpawnHell();
    // SpawnHell, the first time only.
    void SpawnHellOnce();

    int Spawned() const { return spawned_; }

private:
    GameObject* Spawn(GameObject* prefab, const char* kind, const Vector3& at);
    bool hellSpawned_ = false;
    int spawned_ = 0;
};

} // namespace game
