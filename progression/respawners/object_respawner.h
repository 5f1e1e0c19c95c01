#pragma once
// A point that keeps one object of a template in the world at its own place: an NPC, a
// pick-up or a collection item. When the object is killed or taken it waits RespawnTime before
// placing a new one (at its first enabling after the wait, logged as "... is back after ...");
// when the object only went back to the pool (its sector went inactive) it is placed again as
// soon as the respawner is enabled again. A collection item once collected (isTaken) is never
// placed again. The stash switches respawners with their sectors.
#include <vector>

#include "core/game.h"

namespace game {

class HitEntity;
class PickUp;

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
    Ref<PickUp> controlledPickUp_;
    bool waitsAfterLoss_ = false;   // the wait running was started by a kill or a taking
};

// A respawner that draws its template by weighted chance at every enabling: with
// ChanesOfGeneration percent anything is placed at all, then each Chance's Percent (scaled so
// that they add up to 100, and stored back so) is its share.
class RandomObjectRespawner : public ObjectRespawner {
    COMPONENT(RandomObjectRespawner)
public:
    struct Chance {
        Ref<GameObject> Prefab;
        float Percent = 0.0f;
    };

    // editor values
    std::vector<Chance> Chances;
    float ChanesOfGeneration = 100.0f;

    void OnEnable() override;

    // Chooses the template for this enabling (none when nothing is to be placed).
    void SetRandomObject();
};

} // namespace game
