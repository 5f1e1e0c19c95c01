/*
 * Puts copies of five pick-up templates at fixed points in the city, giving each copy its own name
 * and switching it on. The templates are found by name at the moment of the call, so they must be
 * built earlier. A missing shotgun template ends the whole placement, while any other missing
 * template is logged and costs only its own pick-up.
 */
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

    // The rounds for the pistol the hero starts with lie just before the shotgun.
    if (GameObject* rounds = scene.FindTemplate("PickupBulletsmm9")) {
        GameObject* box = Instantiate(rounds, Ammo9mmPickupPoint, Quaternion::identity);
        box->name = "Ammo9mmPickup";
        box->SetActive(true);
    } else {
        Debug::LogError("PlaceWeaponPickups: no template PickupBulletsmm9");
    }

    const struct {
        const char* pickup;
        const char* name;
        platform::Vector3 at;
    } heavy[] = {
        {"PickupBulletsRocket", "RocketsPickup", RocketsPickupPoint},
        {"PickupRPG", "RpgPickup", RpgPickupPoint},
    };
    // Each row is handled on its own: with no PickupBulletsRocket the loop logs it, moves on and
    // still places the RPG at RpgPickupPoint.
    for (const auto& h : heavy) {
        GameObject* found = scene.FindTemplate(h.pickup);
        if (!found) {
            Debug::LogError(std::string("PlaceWeaponPickups: no template ") + h.pickup);
            continue;
        }
        GameObject* copy = Instantiate(found, h.at, Quaternion::identity);
        copy->name = h.name;
        copy->SetActive(true);
    }

    if (GameObject* money = scene.FindTemplate("PickupMoney")) {
        GameObject* bundle = Instantiate(money, MoneyPickupPoint, Quaternion::identity);
        bundle->name = "MoneyPickup";
        bundle->SetActive(true);
    } else {
        Debug::LogError("PlaceWeaponPickups: no template PickupMoney");
    }
}

} // namespace content::city
