/*
 * Takes the turret gun from the pool once the base has attached a controller, and gives it back on
 * get-out or pooling. Living people met in a collision take a fixed hit credited to the driver.
 */
#include "vehicles_traffic/vehicles/drivable_tank.h"

#include "character/hero/player.h"
#include "combat/npc/base_status_npc.h"
#include "core/pool/pool_manager.h"
#include "vehicles_traffic/drivers/driver_status.h"
#include "vehicles_traffic/controllers/vehicle_controller.h"
#include "vehicles_traffic/guns/tank_gun_controller.h"

namespace game {

void DrivableTank::Drive(Player* newDriver) {
    DrivableVehicle::Drive(newDriver);
    // The gun is initialised with the controller, which the base leaves empty when its template is
    // missing or unusable. A gun already out is kept.
    if (!GunController || gunControll || !controller) return;
    PoolManager& pool = PoolManager::Instance();
    TankGunController* gun = pool.GetFromPool(GunController.get());
    if (!gun) return;
    pool.AddBeforeReturnEvent(gun, PoolEventProcessor::PoolEvent([gun = Ref<TankGunController>(gun)](GameObject*) {
                                  if (gun) gun->DeInit();
                              }));
    gun->transform()->SetParent(transform(), false);
    gun->transform()->set_localPosition(Vector3::zero);
    gun->transform()->set_localRotation(Quaternion::identity);
    gunControll = gun;
    gun->Init(controller.get(), Tower.get(), MainGun.get(), MainGunOut.get(), newDriver);
}

void DrivableTank::ReturnGun() {
    TankGunController* gun = gunControll.get();
    // Cleared first, so a second call, as when GetOut is followed by DeInit, does nothing.
    gunControll = nullptr;
    if (!gun) return;
    bool returned = false;
    try {
        returned = PoolManager::Instance().ReturnToPool(gun);
    } catch (const Failure&) {
    }
    // On a return the pool hook set in Drive runs the gun's DeInit; just a gun that the pool
    // didn't take needs it called here.
    if (!returned) {
        gun->DeInit();
        Destroy(gun->gameObject());
    }
}

void DrivableTank::GetOut() {
    DrivableVehicle::GetOut();
    ReturnGun();
}

void DrivableTank::DeInit() {
    DrivableVehicle::DeInit();
    ReturnGun();
}

void DrivableTank::OnCollisionSpecific(const Collision& col) {
    Collider* other = col.collider.get();
    if (!other || col.contactCount() == 0) return;
    BaseStatusNPC* npc = other->GetComponent<BaseStatusNPC>();
    // The collider may belong to a child object, so the person is also looked for among its
    // parents.
    if (!npc) npc = other->GetComponentInParent<BaseStatusNPC>();
    // The dead are skipped, so a body under the tracks isn't hit again.
    if (!npc || npc->Dead) return;
    const ContactPoint first = col.GetContact(0);
    // The driver's seat status owns the hit; the hero himself when he has none.
    HitEntity* owner = CurrentDriver ? static_cast<HitEntity*>(CurrentDriver.get()) : static_cast<HitEntity*>(driver.get());
    npc->OnHit(DamageType::Collision, owner, CrushDamage, first.point, first.normal, 0.0f);
}

} // namespace game
