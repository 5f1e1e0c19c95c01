// Every pick-up is a small trigger on the "Ignore Raycast" layer (the hero's ground checks and
// shots pass through it) with a spinning model child; the hero's character sensor takes it.
#include "content/templates/pickups.h"

#include <string>

#include "combat/weapons/weapon_enums.h"
#include "content/layers.h"
#include "content/templates/weapons.h"
#include "progression/pickups/bullets_pickup.h"
#include "progression/pickups/collection_pickup.h"
#include "progression/pickups/energy_pickup.h"
#include "progression/pickups/health_pickup.h"
#include "progression/pickups/money_pickup.h"
#include "progression/pickups/pick_up_manager.h"
#include "progression/pickups/weapon_pickup.h"

namespace content {

using namespace game;

namespace {


// Builds the parts shared by all pick-ups and returns the new component, not the object, so that
// the caller can set the fields of its kind and then reach the template through gameObject().
// `Kind` must be a component with a RotateCenter that accepts a Transform.
template <class Kind>
Kind* PickupTemplate(Scene& scene, const std::string& name) {
    GameObject* pickup = scene.CreateTemplate(name);
    pickup->layer = layers::IgnoreRaycast;
    auto* trigger = pickup->AddComponent<SphereCollider>();
    trigger->set_radius(0.5f);
    trigger->set_isTrigger(true);
    GameObject* model = GameObject::Create("RotateCenter", pickup->transform());
    // The layer is set on each object separately; the root's assignment above does not cover this
    // child.
    model->layer = layers::IgnoreRaycast;
    auto* kind = pickup->AddComponent<Kind>();
    kind->RotateCenter = model->transform();
    return kind;
}

} // namespace

// Makes one manager object in the scene and files 21 templates in its Pickups list: 1 money, 3
// health, 6 ammunition, 1 energy, 7 weapon and 3 collection pick-ups.
void BuildPickUpManager(Scene& scene) {
    GameObject* holder = GameObject::Create("PickUpManager");
    // The holder stays inactive while it is filled, so the manager does not start work with an
    // empty list or without its sounds.
    holder->SetActive(false);
    auto* manager = holder->AddComponent<PickUpManager>();

    manager->Pickups.emplace_back(PickupTemplate<MoneyPickup>(scene, "PickupMoney")->gameObject());
    const struct {
        const char* name;
        PickUpManager::HealthPackType type;
    } health[] = {
        {"PickupHealthSmall", PickUpManager::HealthPackType::Small},
        {"PickupHealthMedium", PickUpManager::HealthPackType::Medium},
        {"PickupHealthLarge", PickUpManager::HealthPackType::Large},
    };
    for (const auto& h : health) {
        auto* pack = PickupTemplate<HealthPickup>(scene, h.name);
        pack->HealthPackType = h.type;
        manager->Pickups.emplace_back(pack->gameObject());
    }
    // The ammunition type gives both the template's name and its BulletType, so the two cannot
    // drift apart. A type left out of this list gets no pick-up template here.
    for (AmmoTypes type : {AmmoTypes::mm9, AmmoTypes::cal12, AmmoTypes::NATO556mm, AmmoTypes::mm762, AmmoTypes::Rocket,
                           AmmoTypes::Grenade}) {
        auto* bullets = PickupTemplate<BulletsPickup>(scene, "PickupBullets" + std::string(ToString(type)));
        bullets->BulletType = type;
        manager->Pickups.emplace_back(bullets->gameObject());
    }
    manager->Pickups.emplace_back(PickupTemplate<EnergyPickup>(scene, "PickupEnergy")->gameObject());
    const struct {
        const char* name;
        int id;
    } weapons[] = {
        {"PickupBat", weapon_ids::Bat},         {"PickupPistol", weapon_ids::Pistol},
        {"PickupShotgun", weapon_ids::Shotgun}, {"PickupRifle", weapon_ids::Rifle},
        {"PickupMinigun", weapon_ids::Minigun}, {"PickupRPG", weapon_ids::Rpg},
        {"PickupLauncher", weapon_ids::GrenadeLauncher},
    };
    for (const auto& w : weapons) {
        auto* weapon = PickupTemplate<WeaponPickup>(scene, w.name);
        // The id, not the template's name, ties the pick-up to its weapon, so a new row needs a
        // matching pair of both.
        weapon->GameItemWeaponId = w.id;
        manager->Pickups.emplace_back(weapon->gameObject());
    }

    // The collection items the city's respawners keep (one template per kind).
    const struct {
        const char* name;
        CollectionTypes type;
    } collections[] = {
        {"PickupPicture", CollectionTypes::Pictures},
        {"PickupMask", CollectionTypes::Mask},
        {"PickupBalloon", CollectionTypes::Balloon},
    };
    // As with the health packs, the templates differ only in name and type; the type has to be set
    // on the template so that its copies carry it.
    for (const auto& c : collections) {
        auto* item = PickupTemplate<CollectionPickup>(scene, c.name);
        item->CollectionType = c.type;
        manager->Pickups.emplace_back(item->gameObject());
    }

    manager->MoneyPickupSound = Resources::Load<AudioClip>("Sounds/Coin");
    manager->BulletsPickupSound = Resources::Load<AudioClip>("Sounds/PickupAmmo");
    manager->HealthPackPickupSound = Resources::Load<AudioClip>("Sounds/PickupHealth");
    manager->WeaponItemPickupSound = Resources::Load<AudioClip>("Sounds/PickupWeapon");
    // This must stay last: the manager goes live only once every template and sound above is in
    // place.
    holder->SetActive(true);
}

} // namespace content
