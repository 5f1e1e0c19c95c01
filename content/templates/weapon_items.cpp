// The catalogue items of the weapons and of their ammunition, and the scene's reserves: one
// placed container per ammunition item under the AmmoManager.
#include "combat/ammo/ammo_manager.h"
#include "combat/ammo/joint_ammo_container.h"
#include "combat/weapons/weapon.h"
#include "content/templates/weapons.h"
#include "progression/items/game_item_ammo.h"
#include "progression/items/game_item_weapon.h"
#include "progression/items/items_manager.h"

namespace content {

using namespace game;

namespace {

// The static keeps the root between calls. When it is empty, the scene is searched by name before
// a new root is made, so an existing "Items" object is reused and gets an ItemsManager only if it
// lacks one.
Transform* ItemsRoot() {
    static Ref<GameObject> root;
    if (!root) root = GameObject::Find("Items");
    if (!root) root = GameObject::Create("Items");
    // The catalogue: the items under the root, by ID.
    if (!root->GetComponent<ItemsManager>()) root->AddComponent<ItemsManager>();
    return root->transform();
}

// The name serves both as the object's name and as the name in the shop.
GameItemAmmo* AmmoItem(const char* name, int id, AmmoTypes type, int stack) {
    auto* item = GameObject::Create(name, ItemsRoot())->AddComponent<GameItemAmmo>();
    item->ID = id;
    item->AmmoType = type;
    item->ShopVariables.Name = name;
    item->ShopVariables.PerStackAmount = stack;
    return item;
}

} // namespace

// The template must not be null, since its name is read at once. Weapon is looked up on the
// template's root object, not on its children.
GameItemWeapon* WeaponItem(GameObject* weaponTemplate, int id) {
    auto* item = GameObject::Create(weaponTemplate->name + "Item", ItemsRoot())->AddComponent<GameItemWeapon>();
    item->ID = id;
    item->ShopVariables.Name = weaponTemplate->name;
    item->Weapon = weaponTemplate->GetComponent<Weapon>();
    return item;
}

// A new kind of ammunition needs a row in this table and an ID in weapon_ids.
void BuildAmmoManager(Scene&) {
    auto* manager = GameObject::Create("AmmoManager")->AddComponent<AmmoManager>();
    const struct {
        const char* name;
        int id;
        AmmoTypes type;
        int stack;
    } reserves[] = {
        {"Ammo9mm", weapon_ids::Ammo9mm, AmmoTypes::mm9, 36},
        {"Ammo12", weapon_ids::Ammo12, AmmoTypes::cal12, 12},
        {"Ammo556", weapon_ids::Ammo556, AmmoTypes::NATO556mm, 60},
        {"Ammo762", weapon_ids::Ammo762, AmmoTypes::mm762, 200},
        {"AmmoRocket", weapon_ids::AmmoRocket, AmmoTypes::Rocket, 4},
        {"AmmoGrenade", weapon_ids::AmmoGrenade, AmmoTypes::Grenade, 6},
    };
    for (const auto& r : reserves) {
        // A row yields two objects: the item in the catalogue and a holder under the manager,
        // linked through the container. The first row makes item "Ammo9mm" with a stack of 36, and
        // a holder named after the ammunition type, not after the item.
        GameItemAmmo* item = AmmoItem(r.name, r.id, r.type, r.stack);
        GameObject* holder = GameObject::Create(std::string(ToString(r.type)), manager->transform());
        holder->AddComponent<JointAmmoContainer>()->GameItemAmmo = item;
    }
}

} // namespace content
