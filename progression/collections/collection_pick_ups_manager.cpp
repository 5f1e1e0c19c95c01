/*
 * Joins the two authored respawner lists into one element list, whose positions are also the
 * positions of the saved taken flags. Awake runs in a fixed order: flags are loaded, then counted,
 * then each kind's reward takes its total as the count to reach. In play, OnPickupCreate pairs a
 * placed object with its respawner, and ElementWasTaken follows that pair back to the element,
 * sets its flag, recounts and runs the rewards whose count is met. Everything else is derived from
 * the list and the flags, so the two must keep equal length and order.
 */
#include "progression/collections/collection_pick_ups_manager.h"

#include <string>

#include "core/pool/pool_or_none.h"
#include "core/saved_data/base_profile.h"
#include "progression/events/game_event_manager.h"
#include "progression/pickups/collection_pickup.h"
#include "progression/respawners/object_respawner.h"
#include "ui/hud/in_game_log_manager.h"

namespace game {

namespace {

// The kind is read from the prefab, not from a placed object, so an element counts even while
// nothing is spawned. A weapon's prefab without the component gives null.
const CollectionPickup* CollectionOf(const ObjectRespawner* respawner) {
    GameObject* prefab = respawner ? respawner->ObjectPrefab.get() : nullptr;
    return prefab ? prefab->GetComponent<CollectionPickup>() : nullptr;
}

} // namespace

CollectionPickUpsManager* CollectionPickUpsManager::Instance() {
    if (!_instance) _instance = FindObjectOfType<CollectionPickUpsManager>();
    return _instance.get();
}

void CollectionPickUpsManager::Awake() {
    // A second wake changes nothing, so the flags in memory and the reward list survive it.
    if (initialized_) return;
    _instance = this;
    elements_.clear();
    // This order fixes each element's flag index: with 3 collection items and 2 weapons, the first
    // weapon is element 3. Reordering the authored lists at equal length would give saved flags to
    // other elements, since loading compares only the length.
    for (const Ref<ObjectRespawner>& respawner : collectionRespauners) elements_.push_back(respawner);
    for (const Ref<ObjectRespawner>& respawner : collectionWeapons) elements_.push_back(respawner);
    // Has to come before LoadCollections, which then reads back this all-false array.
    if (restart) BaseProfile::StoreArray<bool>(std::vector<bool>(elements_.size(), false), CollectionsKey);
    LoadCollections();
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        ObjectRespawner* respawner = elements_[i].get();
        // An empty slot is skipped but keeps its index, so the flags after it stay aligned.
        if (!respawner) continue;
        respawner->SetCollectionRespawner();
        respawner->SetIsTaken(collectinBools_[i]);
        if (!collectinBools_[i] || !respawner->IsObjectSpawned()) continue;
        // Taken on an earlier run but placed before the flags were read: it leaves again.
        GameObject* placed = respawner->controlledObject.get();
        if (PoolManager* pool = PoolOrNone()) pool->ReturnToPool(placed);
        // Hidden with or without a pool.
        placed->SetActive(false);
    }
    // Has to run before AddRevard, which copies the totals into the rewards.
    RefreshAmmount();
    AddRevard();
    // Set before the event, so a handler that asks initialized() gets true and finds the counts
    // ready.
    initialized_ = true;
    OnManagerInitAction.Invoke();
}

void CollectionPickUpsManager::OnDestroy() {
    // Another instance may have registered since; only the registered one clears the reference.
    if (_instance.get() == this) _instance = nullptr;
}

// ---------------------------------------------------------------- saved flags

void CollectionPickUpsManager::LoadCollections() {
    const std::size_t count = elements_.size();
    // The fallback: all untaken, one flag per element, so indexing by element is valid even if
    // nothing can be read.
    collectinBools_.assign(count, false);
    if (count == 0) return;
    std::optional<std::vector<bool>> stored = BaseProfile::ResolveArray<bool>(CollectionsKey);
    // The flags carry no element identity, so 5 stored flags for 6 elements cannot be matched up
    // and the whole array is replaced.
    if (!stored || stored->size() != count) {
        // No flags yet (a first run), or flags for another set of elements: all start untaken.
        if (stored)
            Debug::LogWarning("CollectionPickUpsManager: the saved collections hold " + std::to_string(stored->size()) +
                              " flags for " + std::to_string(count) + " elements; every element starts untaken");
        BaseProfile::StoreArray<bool>(std::vector<bool>(count, false), CollectionsKey);
        stored = BaseProfile::ResolveArray<bool>(CollectionsKey);
    }
    // Checked again because the read-back may still give nothing; the all-false array then stays.
    if (stored && stored->size() == count) collectinBools_ = *stored;
}

void CollectionPickUpsManager::SaveCollections() { BaseProfile::StoreArray<bool>(collectinBools_, CollectionsKey); }

void CollectionPickUpsManager::ResetCollections() {
    collectinBools_.assign(elements_.size(), false);
    // RefreshAmmount only marks respawners as taken and never unmarks them, so the marks are
    // cleared here.
    for (const Ref<ObjectRespawner>& respawner : elements_)
        if (respawner) respawner->SetIsTaken(false);
    SaveCollections();
    RefreshAmmount();
}

// ---------------------------------------------------------------- counts and rewards

int CollectionPickUpsManager::KindIndex(CollectionTypes type) {
    const int index = static_cast<int>(type);
    // Guards the per-kind arrays: with 3 kinds, 0 to 2 pass and any other value gives -1, which
    // callers test before indexing.
    return index >= 0 && index < CollectionTypesCount ? index : -1;
}

void CollectionPickUpsManager::RefreshAmmount() {
    // Counts are rebuilt from zero rather than incremented, so taking an element whose flag is
    // already set does not count it twice.
    for (int kind = 0; kind < CollectionTypesCount; ++kind) totalAmmount_[kind] = countAmmount_[kind] = 0;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        ObjectRespawner* respawner = elements_[i].get();
        if (respawner && collectinBools_[i]) respawner->SetIsTaken(true);
        const CollectionPickup* item = CollectionOf(respawner);
        if (!item) continue;   // a weapon counts for no kind
        const int kind = KindIndex(item->CollectionType);
        if (kind < 0) continue;
        ++totalAmmount_[kind];
        if (collectinBools_[i]) ++countAmmount_[kind];
    }
}

void CollectionPickUpsManager::AddRevard() {
    rewardList_.clear();
    for (int kind = 0; kind < CollectionTypesCount; ++kind) {
        const auto type = static_cast<CollectionTypes>(kind);
        // The total is copied, so a later change in the counts does not reach a reward until the
        // list is rebuilt. The action captures the kind by value and looks up the event manager
        // when it runs, not now.
        rewardList_.push_back(Reward{type, totalAmmount_[kind], [type] {
                                         const std::string name = CollectionTypeName(type);
                                         GameEventManager* events = GameEventManager::TryInstance();
                                         if (!events) {
                                             Debug::LogWarning("CollectionPickUpsManager: no GameEventManager; the "
                                                               "collection " + name + " raises no event");
                                             return;
                                         }
                                         events->Event->PickUpCollectionEvent(name);
                                     }});
    }
}

int CollectionPickUpsManager::Total(CollectionTypes type) const {
    const int kind = KindIndex(type);
    return kind < 0 ? 0 : totalAmmount_[kind];
}

int CollectionPickUpsManager::Taken(CollectionTypes type) const {
    const int kind = KindIndex(type);
    return kind < 0 ? 0 : countAmmount_[kind];
}

bool CollectionPickUpsManager::IsCollectionCompleted(CollectionTypes type) const {
    // Without the first test, a kind with no elements would pass as 0 == 0.
    return Total(type) > 0 && Taken(type) == Total(type);
}

// ---------------------------------------------------------------- placing and taking

int CollectionPickUpsManager::ElementOf(const ObjectRespawner* respawner) const {
    if (!respawner) return -1;
    for (std::size_t i = 0; i < elements_.size(); ++i)
        if (elements_[i].get() == respawner) return static_cast<int>(i);
    return -1;
}

void CollectionPickUpsManager::OnPickupCreate(ObjectRespawner* respawner, GameObject* pickupObject) {
    if (!pickupObject || !respawner) return;
    // One pair per object and per respawner: an earlier pair of either goes.
    if (auto old = respawnerPickUpDict.find(respawner->GetInstanceID()); old != respawnerPickUpDict.end()) {
        // If a respawner that placed object 1 now places object 2, the entry of object 1 goes, and
        // taking object 1 later no longer marks this element.
        if (GameObject* previous = old->second.get()) pickUpRespawnerDict.erase(previous->GetInstanceID());
    }
    if (auto old = pickUpRespawnerDict.find(pickupObject->GetInstanceID()); old != pickUpRespawnerDict.end()) {
        // The other direction: an object reused by a second respawner drops out of the first one's
        // entry.
        if (ObjectRespawner* previous = old->second.get()) respawnerPickUpDict.erase(previous->GetInstanceID());
    }
    pickUpRespawnerDict[pickupObject->GetInstanceID()] = respawner;
    respawnerPickUpDict[respawner->GetInstanceID()] = pickupObject;
}

void CollectionPickUpsManager::ElementWasTaken(GameObject* elem) {
    if (!elem) return;
    const auto pair = pickUpRespawnerDict.find(elem->GetInstanceID());
    const int element = pair == pickUpRespawnerDict.end() ? -1 : ElementOf(pair->second.get());
    const auto* item = elem->GetComponent<CollectionPickup>();
    if (element < 0) {
        // Not placed by one of the elements' respawners (a weapon lying in the street, an
        // item put down by hand): nothing to mark.
        if (item)
            Debug::LogWarning("CollectionPickUpsManager: " + elem->name +
                              " is no element of the collections; it is not counted");
        return;
    }
    // Set before the recount, which reads the flags.
    collectinBools_[static_cast<std::size_t>(element)] = true;
    RefreshAmmount();
    // A weapon stops here: it is marked taken but has no HUD line, event or reward.
    if (!item) return;
    const CollectionTypes type = item->CollectionType;
    const int kind = KindIndex(type);
    if (kind < 0) {
        Debug::LogWarning("CollectionPickUpsManager: " + elem->name + " is of no known collection (kind " +
                          std::to_string(static_cast<int>(type)) + ")");
        return;
    }
    const std::string name = CollectionTypeName(type);
    // Read after the recount, so it includes this item, and kept locally so that event handlers
    // cannot change what the rewards are compared with.
    const int taken = countAmmount_[kind];
    const int total = totalAmmount_[kind];
    if (InGameLogManager::InstanceExist())
        InGameLogManager::Instance().RegisterNewMessage(
            MessageType::Collect, "你已经收集 " + std::to_string(taken) + " / " + std::to_string(total) + " 得到 " + name);
    const ObjectRespawner* respawner = elements_[static_cast<std::size_t>(element)].get();
    Debug::Log("Collections: " + name + " " + std::to_string(taken) + " / " + std::to_string(total) + " (" +
               respawner->gameObject()->name + ")");
    // Listeners hear of the item before any completion reward runs.
    OnElementTakenEvent.Invoke(type);
    // Over a copy: a reward's handler may touch the list.
    const std::vector<Reward> rewards = rewardList_;
    for (const Reward& reward : rewards) {
        // The match is exact: with a total of 3, taken counts of 1 and 2 pass by and 3 runs the
        // action.
        if (reward.collectionType != type || reward.count != taken) continue;
        Debug::Log("Collections: " + name + " completed");
        if (reward.Action) reward.Action();
    }
}

} // namespace game
