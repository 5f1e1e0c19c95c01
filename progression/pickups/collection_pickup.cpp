/*
 * Marks the collection element as taken, posts and pays the fixed reward, plays the sound and then
 * hands over to the base. A missing collections or player info manager only logs a warning, and
 * the remaining steps still run.
 */
#include "progression/pickups/collection_pickup.h"

#include <string>

#include "character/hero/player.h"
#include "character/hero/player_manager.h"
#include "core/sound/point_sound_manager.h"
#include "progression/collections/collection_pick_ups_manager.h"
#include "progression/player_info/player_info_manager.h"

namespace game {

void CollectionPickup::TakePickUp() {
    if (CollectionPickUpsManager* collections = CollectionPickUpsManager::Instance())
        collections->ElementWasTaken(gameObject());
    else
        Debug::LogWarning("CollectionPickup " + gameObject()->name + ": no CollectionPickUpsManager; the element is not marked");
    PostMessage(MessageType::Money, std::to_string(CollectionMoney));
    if (PlayerInfoManager* info = PlayerInfoManager::Instance())
        info->ChangeInfoValue(PlayerInfoType::Money, CollectionMoney, true);
    else
        Debug::LogWarning("CollectionPickup: no PlayerInfoManager; the money is not added");
    // The sound plays where the hero stands.
    PlayerManager* players = PlayerManager::Instance();
    // Without a hero the sound falls back to the item's own position.
    const Vector3 at = players && players->Player ? players->Player->transform()->position() : Position();
    if (PointSoundManager* sounds = PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(at, TypeOfSound::GetCollectionItem, 0.0f);
    // Comes last because it pools or destroys the object, which the steps above still use.
    PickUp::TakePickUp();
}

} // namespace game
