/*
 * Ties the rider trigger to the base's drive and get-out steps, and passes an impact during the
 * hero's ride to the bicycle controller.
 */
#include "vehicles_traffic/vehicles/drivable_bike.h"

#include "character/vehicles/player_interactions_manager.h"
#include "vehicles_traffic/bicycle/bike_controller.h"
#include "vehicles_traffic/motorcycle/bike_trigger.h"

namespace game {

void DrivableBike::Awake() {
    DrivableVehicle::Awake();
    if (!animator) animator = GetComponent<Animator>();
}

void DrivableBike::Drive(Player* newDriver) {
    DrivableVehicle::Drive(newDriver);
    // The base step comes first because it sets controller, which the trigger is given here.
    if (BikeTrigger) {
        BikeTrigger->SetController(controller.get());
        BikeTrigger->set_enabled(true);
    }
}

void DrivableBike::GetOut() {
    DrivableVehicle::GetOut();
    if (BikeTrigger) BikeTrigger->set_enabled(false);
}

void DrivableBike::OnCollisionEnter(const Collision& c) {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (!interactions || !interactions->inVehicle || c.contactCount() == 0) return;
    // Just the part of the speed along the first contact's normal counts, so a glancing touch
    // passes on little.
    if (auto* ride = dynamic_cast<BikeController*>(controller.get()))
        ride->DropFromSpeed(Vector3::Dot(c.relativeVelocity, c.GetContact(0).normal));
}

} // namespace game
