#pragma once
// Owns the world's collection items (pictures, masks, balloons) and the world's weapon
// pick-ups, each an element kept by a respawner: which elements were taken (saved under
// "Collections", and never placed again), how many of each kind exist and are taken, the HUD
// line when one is taken, and the collection-picked game event once the last element of a kind
// is taken.
//
// For the collection achievement: OnManagerInitAction is raised once the elements are loaded,
// OnElementTakenEvent with the kind of every collection item taken, the collection-picked
// game event (with the kind's name) when a kind is completed, and IsCollectionCompleted and
// Taken/Total answer at any time.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/game.h"
#include "progression/collections/collection_types.h"

namespace game {

class ObjectRespawner;

class CollectionPickUpsManager : public Behaviour {
    COMPONENT(CollectionPickUpsManager)
public:
    static constexpr const char* CollectionsKey = "Collections";

    // The reward of a finished kind: its action runs when the taken count reaches `count`.
    struct Reward {
        CollectionTypes collectionType = CollectionTypes::Pictures;
        int count = 0;
        std::function<void()> Action;
    };

    CollectionPickUpsManager() = default;
    // A copy has its authored lists; it loads its own state when it wakes.
    CollectionPickUpsManager(const CollectionPickUpsManager& other)
        : Behaviour(other), restart(other.restart), collectionRespauners(other.collectionRespauners),
          collectionWeapons(other.collectionWeapons) {}

    // editor values
    bool restart = false;   // authoring aid: every element untaken again when waking
    std::vector<Ref<ObjectRespawner>> collectionRespauners;
    std::vector<Ref<ObjectRespawner>> collectionWeapons;

    // Raised once the elements are loaded and counted.
    Event<> OnManagerInitAction;
    // Raised with the kind of every collection item taken.
    Event<CollectionTypes> OnElementTakenEvent;

    // The stored instance, else the one found in the scene; none without one.
    static CollectionPickUpsManager* Instance();

    // lifecycle
    void Awake() override;
    void OnDestroy() override;

    // A collection or weapon pick-up was taken: its element is marked taken, the counts are
    // refreshed, and for a collection item the HUD line is posted, OnElementTakenEvent raised
    // and, with the last of its kind, the collection-picked game event. An object that is no
    // element's is ignored.
    void ElementWasTaken(GameObject* elem);
    // A respawner placed `pickupObject`: remembered both ways (replacing earlier pairs of
    // either).
    void OnPickupCreate(ObjectRespawner* respawner, GameObject* pickupObject);
    // Writes the taken flags under "Collections" (the count first).
    void SaveCollections();
    // Reads the taken flags; a stored array of another length than the elements (or none) is
    // replaced by an all-untaken one.
    void LoadCollections();
    // Every element untaken, stored.
    void ResetCollections();
    // Counts, per kind, the elements and the taken ones; a taken element's respawner is marked.
    void RefreshAmmount();
    // One reward per kind: the collection-picked game event with the kind's name when the
    // taken count reaches the kind's total.
    void AddRevard();

    // ---- queries ----
    bool initialized() const { return initialized_; }
    int Total(CollectionTypes type) const;
    int Taken(CollectionTypes type) const;
    // Every element of the kind is taken (a kind without elements is never completed).
    bool IsCollectionCompleted(CollectionTypes type) const;
    // The joined elements (collection items first, then weapons) and their taken flags.
    const std::vector<Ref<ObjectRespawner>>& Elements() const { return elements_; }
    const std::vector<bool>& collectinBools() const { return collectinBools_; }
    const std::vector<Reward>& RewardList() const { return rewardList_; }

private:
    // The element kept by the respawner, or -1.
    int ElementOf(const ObjectRespawner* respawner) const;
    static int KindIndex(CollectionTypes type);

    std::vector<Ref<ObjectRespawner>> elements_;
    std::vector<bool> collectinBools_;
    std::map<int, Ref<ObjectRespawner>> pickUpRespawnerDict;   // placed object's id -> respawner
    std::map<int, Ref<GameObject>> respawnerPickUpDict;        // respawner's id -> placed object
    int totalAmmount_[CollectionTypesCount] = {};
    int countAmmount_[CollectionTypesCount] = {};
    std::vector<Reward> rewardList_;
    bool initialized_ = false;
    static inline Ref<CollectionPickUpsManager> _instance;
};

} // namespace game
