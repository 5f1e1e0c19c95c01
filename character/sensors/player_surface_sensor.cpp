/*
 * Extends the surface check with two fixed-step jobs, drowning in a vehicle and feeding the
 * underwater effect, and keeps one subscription to the resurrection event. Init subscribes and
 * OnDestroy unsubscribes, both guided by the token.
 */
#include "character/sensors/player_surface_sensor.h"

#include "camera_input/effects/underwater_effect.h"
#include "character/death/player_die_manager.h"
#include "character/hero/player.h"
#include "character/vehicles/player_interactions_manager.h"

namespace game {

void PlayerSurfaceSensor::Awake() {
    SurfaceSensor::Awake();
    underwaterEffect = UnderwaterEffect::Instance();
}

void PlayerSurfaceSensor::OnDestroy() {
    // The death manager may outlive the hero's body (a switched model).
    if (resurrectToken_)
        if (PlayerDieManager* deaths = PlayerDieManager::Instance()) deaths->PlayerResurrectEvent.Unsubscribe(resurrectToken_);
    resurrectToken_ = 0;
}

void PlayerSurfaceSensor::FixedUpdate() {
    CheckSurface();
    game::Player* hero = player.get();
    PlayerInteractionsManager* interactions = hero ? PlayerInteractionsManager::Instance() : nullptr;
    if (hero && interactions && interactions->inVehicle) hero->CheckDrowning();
    // Away from water the effect is not updated and keeps the last depth it was given.
    if (UnderwaterEffect* effect = underwaterEffect.get(); effect && (AboveWater() || InWater()))
        effect->SetDepth(waterHeight);
}

void PlayerSurfaceSensor::Init() {
    CheckSurface();
    // A non-zero token means already subscribed, so calling Init again does not add a second
    // listener.
    if (!player || resurrectToken_) return;
    if (PlayerDieManager* deaths = PlayerDieManager::Instance())
        resurrectToken_ = deaths->PlayerResurrectEvent.Subscribe(this, &PlayerSurfaceSensor::OnResurrect);
}

} // namespace game
