#pragma once
#include "progression/respawners/object_respawner.h"

namespace game {

// A respawner whose template is handed over from outside (the garage's vehicle): the new
// template is placed at once when the respawner is active, else at its next enabling.
class ControlableObjectRespawner : public ObjectRespawner {
    COMPONENT(ControlableObjectRespawner)
public:
    // Takes `newObject` as the template (nothing without one). With `instantReturn` the object
    // placed now goes back to the pool first. The type becomes `newObjectType` unless that is
    // None; the wait is over at once.
    void SetNewObject(GameObject* newObject, RespawnedObjectType newObjectType, bool instantReturn);
    GameObject* GetControlledObject() const { return controlledObject.get(); }

    // called by name (the placing after a plain return)
    void PlaceAgain() { Place(); }

protected:
    // It keeps its object in the world: one that went back to the pool without being killed
    // (swept away around the hero's death) while the respawner stands active is placed again
    // a moment later; a killed one waits out the respawn time and its next enabling.
    void OnObjectReturned(GameObject* object) override;
};

} // namespace game
