#pragma once
#include "core/game.h"

namespace game {

class DrivableVehicle;

// The hero's link to vehicles: which vehicle it drives or drove last, whether it sits in one,
// and getting in and out.
class PlayerInteractionsManager : public Behaviour {
    COMPONENT(PlayerInteractionsManager)
public:
    // The stored instance, else the first one in the scene; none when there is none.
    static PlayerInteractionsManager* Instance();

    // state
    bool inVehicle = false;      // the hero drives
    bool sitInVehicle = false;   // the hero is seated
    Ref<DrivableVehicle> LastDrivableVehicle;

    // The hero drives: its last vehicle exists and has a controller.
    bool IsDrivingAVehicle() const;
    // Leaves the current vehicle.
    void GetOutFromVehicle(bool isRaggdol);

    // lifecycle
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<PlayerInteractionsManager> instance_;
};

} // namespace game
