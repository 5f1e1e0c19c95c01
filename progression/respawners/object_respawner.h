#pragma once
// A point that keeps one object of a template in the world at its own place: an NPC or a
// pick-up. When the object is killed or taken it waits RespawnTime before placing a new one;
// when the object only went back to the pool (its sector went inactive) it is placed again as
// soon as the respawner is enabled again. The stash switches respawners with their sectors.
#include "core/game.h"

namespace game {

class HitEntity;

enum class RespawnedObjectType { None = -1, Entity = 0, Pickup = 1, CollectionItem = 2 };

class ObjectRespawner : public Behaviour {
    COMPONENT(ObjectRespawner)
public:
    // editor values
    Ref<GameObject> ObjectPrefab;
    RespawnedObjectType ObjectType = RespawnedObjectType::Entity;
    float RespawnTime = 60.0f;
    bool SpawnGuardNpc = false;
    bool SpawnManiacNpc = false;
    bool isTaken = false;
    bool DebugVal = false;

    // run-time state
    Ref<GameObject> controlledObject;
    float lostControllTime = 0.0f;
    bool awaked = false;

    void Awake() override;
    void OnEnable() override;

    bool IsObjectSpawned() const { return static_cast<bool>(controlledObject); }
    void SetControlledObjectActive(bool isActive);
    void SetIsTaken(bool val) { isTaken = val; }
    void SetCollectionRespawner() { ObjectType = RespawnedObjectType::CollectionItem; }

protected:
    // Places the template's copy when nothing is placed and the wait is over.
    void Place();
    // The placed object went back to the pool: the wait restarts when it was killed or taken.
    virtual void OnObjectReturned(GameObject* object);

private:
    Ref<HitEntity> controlledEntity_;
};

} // namespace game
