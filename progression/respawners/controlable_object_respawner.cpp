#include "progression/respawners/controlable_object_respawner.h"

#include "core/pool/pool_or_none.h"

namespace game {

METHODS(ControlableObjectRespawner, {"PlaceAgain", &ControlableObjectRespawner::PlaceAgain});

void ControlableObjectRespawner::SetNewObject(GameObject* newObject, RespawnedObjectType newObjectType,
                                              bool instantReturn) {
    if (!newObject) return;
    if (GameObject* placed = controlledObject.get(); placed && instantReturn) {
        PoolManager* pool = PoolOrNone();
        if (!pool || !pool->ReturnToPool(placed)) {
            // Not a pooled copy: it cannot wait in the pool, so it goes.
            controlledObject = nullptr;
            Object::Destroy(placed);
        }
    }
    ObjectPrefab = newObject;
    if (newObjectType != RespawnedObjectType::None) ObjectType = newObjectType;
    lostControllTime = Time::time - 2.0f * RespawnTime;
    if (isActiveAndEnabled()) Place();
}

void ControlableObjectRespawner::OnObjectReturned(GameObject* object) {
    ObjectRespawner::OnObjectReturned(object);
    // Not from inside the pool's return: a moment later (Place itself skips a killed one's wait).
    if (isActiveAndEnabled()) Invoke("PlaceAgain", 0.0f);
}

} // namespace game
