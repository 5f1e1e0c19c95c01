#include "content/city/weapon_pickups.h"

namespace content::city {

using namespace game;

void PlaceWeaponPickups(Scene& scene) {
    GameObject* shotgun = scene.FindTemplate("PickupShotgun");
    if (!shotgun) {
        Debug::LogError("PlaceWeaponPickups: no template PickupShotgun");
        return;
    }
    GameObject* placed = Instantiate(shotgun, ShotgunPickupPoint, Quaternion::identity);
    placed->name = "ShotgunPickup";
    placed->SetActive(true);
}

} // namespace content::city
