#pragma once
// The item catalogue: every GameItem among the catalogue object's children, by ID.
#include <map>

#include "core/game.h"

namespace game {

class GameItem;

class ItemsManager : public Behaviour {
    COMPONENT(ItemsManager)
public:
    std::map<int, Ref<GameItem>> Items;
    bool inited = false;

    // The stored instance, or the one found in the scene when none is stored.
    static ItemsManager* Instance();

    void Awake() override;
    // Once only: stores the instance and gathers the active child items by ID.
    void Init();
    GameItem* GetItem(int id);

private:
    static inline Ref<ItemsManager> instance_;
};

} // namespace game
