/*
 * Keeps one pooled copy of a template standing at the respawner's own place. Enabling calls Place,
 * which takes the copy from the pool and hooks OnObjectReturned to its return; that handler
 * decides whether the loss starts a new wait and frees the slot. controlledObject and
 * lostControllTime carry the state between the two. The random variant draws its template before
 * the base class places it.
 */
#include "progression/respawners/object_respawner.h"

#include <cstdio>

#include "character/damage/hit_entity.h"
#include "combat/npc/base_npc.h"
#include "combat/npc/controllers/smart_humanoid_controller.h"
#include "combat/registry/entity_manager.h"
#include "core/pool/pool_or_none.h"
#include "progression/collections/collection_pick_ups_manager.h"
#include "progression/pickups/collection_pickup.h"
#include "progression/pickups/pick_up.h"
#include "progression/pickups/pick_up_manager.h"

namespace game {

// The body runs once: a second pass would destroy a further child and end a running wait early.
void ObjectRespawner::Awake() {
    if (awaked) return;
    awaked = true;
    // The first child is the editor's marker of the spot.
    if (transform()->childCount() > 0) Object::Destroy(transform()->GetChild(0)->gameObject());
    lostControllTime = Time::time - RespawnTime;   // the first placing is immediate
    if (ObjectPrefab && ObjectPrefab->GetComponent<CollectionPickup>()) SetCollectionRespawner();
}

void ObjectRespawner::OnEnable() { Place(); }

void ObjectRespawner::SetControlledObjectActive(bool isActive) {
    if (GameObject* object = controlledObject.get()) object->SetActive(isActive);
}

// With no template, a copy still placed, an unfinished wait or no pool, nothing changes, so a
// later call simply tries again.
void ObjectRespawner::Place() {
    if (!ObjectPrefab || controlledObject) return;
    // The times are single precision: the wait set up to end "now" may round to a hair after
    // now, so a millisecond's slack keeps the first placing immediate.
    constexpr float RoundingSlack = 1e-3f;
    // With RespawnTime 60 and a loss at 100, a call at 130 sees 30 and leaves, and one at 160 sees
    // 60 and places.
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
    } else {
        controlledPickUp_ = object->GetComponent<PickUp>();
        PickUpManager* pickUps = PickUpManager::InstanceOrNone();
        // A taking still remembered from an earlier use of this copy would make OnObjectReturned
        // count a plain return as a taking.
        if (PickUp* pickUp = controlledPickUp_.get(); pickUp && pickUps) pickUps->ForgetTaking(pickUp);
    }
    // Hooked before the copy is activated, so a return set off by the activation itself still
    // frees the slot.
    pool->AddBeforeReturnEvent(object, PoolEventProcessor::PoolEvent(this, &ObjectRespawner::OnObjectReturned));
    object->transform()->SetParent(nullptr, true);
    object->SetActive(true);
    if (waitsAfterLoss_) {
        waitsAfterLoss_ = false;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.0f", static_cast<double>(Time::time - lostControllTime));
        Debug::Log("ObjectRespawner " + gameObject()->name + ": " + ObjectPrefab->name + " is back after " + seconds + " s");
    }
    if (ObjectType == RespawnedObjectType::CollectionItem) {
        if (CollectionPickUpsManager* collections = CollectionPickUpsManager::Instance())
            collections->OnPickupCreate(this, object);
    }
    if (DebugVal) {
        Debug::Log("controlledObject = " + object->name);
        Debug::Log("respawner = " + gameObject()->name);
    }
}

void ObjectRespawner::OnObjectReturned(GameObject*) {
    // A killed entity waits out the respawn time; one that only went back to the pool comes
    // back as soon as the respawner is enabled again.
    const PickUpManager* pickUps = PickUpManager::InstanceOrNone();
    // Settled before the references below are cleared, as both lookups need them.
    const bool killed = ObjectType == RespawnedObjectType::Entity
                            ? controlledEntity_ && EntityManager::Instance().EntityWasKilled(controlledEntity_.get())
                            : controlledPickUp_ && pickUps && pickUps->PickupWasTaked(controlledPickUp_.get());
    if (killed) {
        lostControllTime = Time::time;
        waitsAfterLoss_ = true;
    }
    // Without a kill lostControllTime keeps its old value, so the wait that allowed this placing
    // still counts as over.
    controlledObject = nullptr;
    controlledEntity_ = nullptr;
    controlledPickUp_ = nullptr;
}

// ---------------------------------------------------------------- random templates

void RandomObjectRespawner::OnEnable() {
    // Drawn first because the base class places at once. While a copy still stands, only
    // ObjectPrefab changes and the copy stays.
    SetRandomObject();
    ObjectRespawner::OnEnable();
}

void RandomObjectRespawner::SetRandomObject() {
    if (ChanesOfGeneration <= static_cast<float>(Random::Range(0, 100))) {
        ObjectPrefab = nullptr;
        return;
    }
    if (Chances.empty()) return;
    float sum = 0.0f;
    for (const Chance& chance : Chances) sum += chance.Percent;
    // Weights 1 and 3 become 25 and 75; a later run finds the sum at 100 and leaves them so. A sum
    // of 0 gives equal shares.
    for (Chance& chance : Chances)
        chance.Percent = sum != 0.0f ? chance.Percent * 100.0f / sum : 100.0f / static_cast<float>(Chances.size());
    const float drawn = static_cast<float>(Random::Range(0, 100));
    float total = 0.0f;
    for (const Chance& chance : Chances) {
        total += chance.Percent;
        // With shares 25 and 75, a draw of 25 takes the first and 26 the second.
        if (drawn <= total) {
            ObjectPrefab = chance.Prefab;
            return;
        }
    }
}

} // namespace game
