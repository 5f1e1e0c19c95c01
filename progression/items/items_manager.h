#pragma once
// The item catalogue: every GameItem among the catalogue object's active children, by ID.
// The shop's start-up builds it once (Init); the shop, equipping, quests, pick-ups, the garage
// and the ability slots look items up by ID, and an ID not in it gives no item.
#include <map>
#include <memory>
#include <vector>

#include "core/game.h"

namespace game {

class GameItem;

class ItemsManager : public Behaviour {
    COMPONENT(ItemsManager)
public:
    // editor values
    bool ShowDebug = false;
    std::vector<std::shared_ptr<Sprite>> ssss;   // authoring aid: icons matched to items by name
    std::vector<Ref<GameItem>> items;            // authoring aid

    bool inited = false;
    std::map<int, Ref<GameItem>> Items;   // the catalogue

    // The stored instance, or the one found in the scene when none is stored.
    static ItemsManager* Instance();

    void Awake() override;
    void OnDestroy() override;
    // Once only: stores the instance and builds the catalogue.
    void Init();
    // The item of the ID, or none.
    GameItem* GetItem(int id);

    // The catalogue built again from the active children, in hierarchy order: each is added,
    // then its Init runs (also for one left out as a duplicate).
    std::map<int, Ref<GameItem>> AssembleGameitems();
    // Adds the item under its ID; a taken ID is replaced first by GenerateID. False when the
    // item stays out of the catalogue.
    bool AddItem(GameItem* item);
    // A new ID for the item: its object's instance identifier, stored into ID. It differs
    // between runs, so anything saved under it is lost on the next one.
    int GenerateID(GameItem* item);
    // Authoring aid: a sprite of ssss whose name without "PreviewImg" is an item's shop name
    // becomes that item's icon.
    void FixLinks();

private:
    static inline Ref<ItemsManager> instance_;
};

} // namespace game
