#include "progression/respawners/object_respawner.h"

#include "character/damage/hit_entity.h"
#include "combat/npc/base_npc.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"
#include "combat/registry/entity_manager.h"
#include "core/pool/pool_or_none.h"

namespace game {

void ObjectRespawner::Awake() {
    if (awaked) return;
    awaked = true;
    // The first child is the editor's marker of the spot.
    if (transform()->childCount() > 0) Object::Destroy(transform()->GetChild(0)->gameObject());
    lostControllTime = Time::time - RespawnTime;   // the first placing is immediate
}

void ObjectRespawner::OnEnable() { Place(); }

void ObjectRespawner::SetControlledObjectActive(bool isActive) {
    if (GameObject* object = controlledObject.get()) object->SetActive(isActive);
}

void ObjectRespawner::Place() {
    if (!ObjectPrefab || controlledObject) return;
    // The times are single precision: the wait set up to end "now" may round to a hair after
    // now, so a millisecond's slack keeps the first placing immediate.
    constexpr float RoundingSlack = 1e-3f;
    if (Time::time - lostControllTime < RespawnTime - RoundingSlack) return;
    if (ObjectType == RespawnedObjectType::CollectionItem && isTaken) return;
    PoolManager* pool = PoolOrNone();
    if (!pool) {
        Debug::LogWarning("ObjectRespawner: no PoolManager; '" + ObjectPrefab->name + "' is not placed");
        return;
    }
    GameObject* object = pool->GetFromPool(ObjectPrefab.get(), transform()->position(), transform()->rotation());
    if (!object) return;
    controlledObject = object;
    if (ObjectType == RespawnedObjectType::Entity) {
        controlledEntity_ = object->GetComponentInChildren<HitEntity>(true);
        if (auto* npc = object->GetComponent<BaseNPC>()) {
            npc->QuietControllerType = BaseNPC::NPCControllerType::Simple;
            BaseControllerNPC* controller = npc->ChangeController(SpawnGuardNpc ? BaseNPC::NPCControllerType::Smart
                                                                               : BaseNPC::NPCControllerType::Simple);
            if (auto* smart = dynamic_cast<SmartHumanoidController*>(controller); smart && !SpawnGuardNpc)
                smart->InitBackToDummyLogic();
        }
    }
    pool->AddBeforeReturnEvent(object, PoolEventProcessor::PoolEvent(this, &ObjectRespawner::OnObjectReturned));
    object->transform()->SetParent(nullptr, true);
    object->SetActive(true);
    if (DebugVal) {
        Debug::Log("controlledObject = " + object->name);
        Debug::Log("respawner = " + gameObject()->name);
    }
}

void ObjectRespawner::OnObjectReturned(GameObject*) {
    // A killed entity waits out the respawn time; one that only went back to the pool comes
    // back as soon as the respawner is enabled again.
    if (HitEntity* entity = controlledEntity_.get(); entity && EntityManager::Instance().EntityWasKilled(entity))
        lostControllTime = Time::time;
    controlledObject = nullptr;
    controlledEntity_ = nullptr;
}

} // namespace game
