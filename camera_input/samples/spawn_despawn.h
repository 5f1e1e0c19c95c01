#pragma once
#include "core/game.h"

namespace game {

// Creates the character from its template and gives it the camera, or takes it away again,
// from two GUI buttons ("Spawn", "Despawn").
class SpawnDespawn : public Behaviour {
    COMPONENT(SpawnDespawn)
public:
    // editor values
    Ref<GameObject> CharacterPrefab;
    Vector3 SpawnPosition;   // where the character comes back

    Ref<GameObject> character;

    void Start() override;
    void OnGUI() override;

    void Spawn();
    void Despawn();
};

} // namespace game
