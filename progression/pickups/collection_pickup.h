#pragma once
// A collection item in the world (a picture, a mask, a balloon): taking it marks its element
// of the collection taken and gives CollectionMoney with the VIP bonus.
#include "progression/collections/collection_types.h"
#include "progression/pickups/pick_up.h"

namespace game {

class CollectionPickup : public PickUp {
    COMPONENT(CollectionPickup)
public:
    static constexpr int CollectionMoney = 300;

    CollectionTypes CollectionType = CollectionTypes::Pictures;

    void TakePickUp() override;
};

} // namespace game
